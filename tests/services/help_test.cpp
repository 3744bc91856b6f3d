// The simple help: the document compiled into the program, written to the
// temporary folder on every request and opened there.
#include <gtest/gtest.h>

#include <string>

#include "resources/embedded_resources.h"
#include "tests/services/service_run.h"

namespace {

using services_testing::box_text;
using services_testing::ServiceRun;

// The length goes along with the pointer, so zero bytes inside the document survive. A resource
// that is not found gives an empty string.
std::string help_bytes() {
    const auto bytes = resources::find_embedded_resource("EXPLANE");
    return bytes ? std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()) : std::string();
}

TEST(SimpleHelp, TheDocumentIsWrittenAnewAndOpened) {
    ServiceRun run;
    // This path below the root is the same file as temp_dir plus the name. The damaged copy is
    // there before the first command, so a help that opened an existing file without rewriting it
    // would fail the comparison.
    run.root.write("tmp/quirelta_tempp/quirelta_help.pdf", "an old, damaged copy");
    run.run_commands({ui::wind_cmd::simple_help, ui::wind_cmd::simple_help});
    const std::string help = run.temp_dir + "quirelta_help.pdf";
    EXPECT_EQ(run.root.read("tmp/quirelta_tempp/quirelta_help.pdf"), help_bytes());
    EXPECT_EQ(run.shell_lines, (std::vector<std::string>{"open " + help, "open " + help}));
    EXPECT_TRUE(run.boxes.empty());
}

TEST(SimpleHelp, WithoutAProgramForPdfFilesABoxSaysSo) {
    ServiceRun run;
    run.answers = {10130};
    // The lambda is run_commands' `before`: it runs ahead of the posting of the commands, so the
    // refusal is already in place when the help asks for the document to be opened.
    run.run_commands({ui::wind_cmd::simple_help}, [](auto& backend) {
        backend.shell()->set_refusal("open", "no application is registered for PDF files");
    });
    const auto boxes = run.boxes_titled("ヘルプ");
    // ASSERT rather than EXPECT, because boxes[0] is read next.
    ASSERT_EQ(boxes.size(), 1u);
    const std::string text = box_text(boxes[0]);
    EXPECT_NE(text.find("PDFファイルを開くプログラムが見つかりません。"), std::string::npos) << text;
    EXPECT_NE(text.find(run.temp_dir + "quirelta_help.pdf"), std::string::npos) << text;
    EXPECT_NE(text.find("no application is registered for PDF files"), std::string::npos) << text;
}

}  // namespace

// The help document the program carries: a PDF that a PDF reader opens
// and whose text is the whole help text.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "resources/embedded_resources.h"
#include "tests/support/temp_folder.h"

namespace {

std::string without_blanks(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f') continue;
        // U+3000 (ideographic space), E3 80 80 in UTF-8.
        if (c == 0xE3 && i + 2 < text.size() && text[i + 1] == '\x80' && text[i + 2] == '\x80') {
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out;
}

// Standard output of a command, and whether it succeeded.
bool run(const std::string& command, std::string& out) {
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return false;
    char buffer[4096];
    std::size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    return pclose(pipe) == 0;
}

std::string help_source() {
    std::ifstream in(QUIRELTA_HELP_TEXT, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(HelpDocument, IsAPdfHoldingTheWholeHelpText) {
    const auto bytes = resources::find_embedded_resource("EXPLANE");
    ASSERT_TRUE(bytes);
    const std::string pdf(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    ASSERT_EQ(pdf.substr(0, 5), "%PDF-");

    testing_support::TempFolder temp;
    const std::string file = temp.write("help.pdf", pdf);
    std::string info;
    ASSERT_TRUE(run("pdfinfo '" + file + "' 2>&1", info)) << info;
    EXPECT_NE(info.find("Page size:       595 x 842 pts (A4)"), std::string::npos) << info;
    std::string text;
    ASSERT_TRUE(run("pdftotext -enc UTF-8 '" + file + "' - 2>&1", text)) << text;

    // Every line of the source, without its marker, in the reader's text.
    const std::string shown = without_blanks(text);
    std::istringstream lines(help_source());
    std::string line;
    int checked = 0;
    while (std::getline(lines, line)) {
        for (const char* marker : {"## ", "# ", "- "})
            if (line.rfind(marker, 0) == 0) line = line.substr(std::string(marker).size());
        const std::string wanted = without_blanks(line);
        if (wanted.empty()) continue;
        EXPECT_NE(shown.find(wanted), std::string::npos) << "missing from the PDF: " << line;
        ++checked;
    }
    EXPECT_GT(checked, 20);
    // The Japanese help and its English part.
    EXPECT_NE(shown.find(without_blanks("操作グレード")), std::string::npos);
    EXPECT_NE(shown.find("Englishsummary"), std::string::npos);
}

}  // namespace

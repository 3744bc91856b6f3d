// The update: only a downloader whose detached signature verifies against
// the public key of the settings is started; anything else is deleted, told
// in the "インターネット失敗" box, and the program goes on.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>

#include "platform/fs/fs.h"
#include "platform/sys/signature.h"
#include "store/key_file.h"
#include "tests/services/service_run.h"
#include "tests/support/local_http_server.h"

namespace {

using services_testing::box_text;
using services_testing::ServiceRun;
using testing_support::LocalHttpServer;

constexpr const char* kDownloaderPath = "/quireltaupdate/downsoft.exe";
constexpr const char* kSignaturePath = "/quireltaupdate/downsoft.exe.sig";
// Its content is never executed here: the shell of the run only records the launch. The tests need
// just known bytes to sign, serve and compare.
const std::string kDownloader = "#!/bin/sh\necho the downloader\n";

// Reads two hex digits per byte, so "0aff" becomes the bytes 0A FF. A single digit left at the end
// is dropped, and a pair such as "zz" makes stoi throw.
std::string raw_bytes(const std::string& hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

// A key pair made for the test, and the raw signature of data under it.
struct Signer {
    // Each Signer makes its own pair, so two of them in one test stand for two different parties.
    platform::sys::SigningKeys keys = platform::sys::new_signing_keys();
    std::string sign(const std::string& data) const {
        // sign_data returns hex text, but the signature file on the server holds the raw bytes.
        return raw_bytes(platform::sys::sign_data(data, keys.secret_key));
    }
};

// The third field is a length to announce in place of the real one, the fourth makes the server
// keep silent; broken_off and silence use them.
LocalHttpServer::Reply served(std::string body) { return {200, std::move(body), std::nullopt, false}; }
LocalHttpServer::Reply missing() { return {404, "", std::nullopt, false}; }
// The first bytes of the body, announced whole: the transfer breaks off.
LocalHttpServer::Reply broken_off(const std::string& body, std::size_t sent) {
    // With 12 bytes of the 30 in kDownloader sent and 30 announced, the client can tell that the
    // rest is missing.
    return {200, body.substr(0, sent), body.size(), false};
}
LocalHttpServer::Reply silence() { return {200, "", std::nullopt, true}; }

// Looks at the owner's execute bit; a file that does not exist counts as not executable.
bool executable(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && (st.st_mode & 0100) != 0;
}

TEST(Update, ASignedDownloaderIsStartedAndTheProgramEndsWithItsSave) {
    const Signer signer;
    LocalHttpServer server;
    server.set(kDownloaderPath, kDownloader);
    // The signature is made over exactly the bytes that are served, and its public key goes into
    // the settings below.
    server.set(kSignaturePath, signer.sign(kDownloader));
    ServiceRun run;
    run.use_server(server.base(), signer.keys.public_key);
    // A setting changed before: the normal shutdown saves it.
    const int code = run.run_commands({ui::wind_cmd::grade_normal, ui::wind_cmd::update});

    EXPECT_EQ(code, 0);
    const std::string downloader = run.exe_dir + "downsoft.exe";
    // The downloader is recorded as launched from the program's own folder, where the next lines
    // also look for its bytes and its execute bit.
    EXPECT_EQ(run.shell_lines, std::vector<std::string>{"launch " + downloader});
    EXPECT_EQ(run.root.read("program/downsoft.exe"), kDownloader);
    EXPECT_TRUE(executable(downloader));
    EXPECT_TRUE(run.boxes.empty());
    store::CHoldini settings(run.settings_file());
    // The default of -1 tells a grade that was not saved from a saved one; grade_normal is saved
    // as 1.
    EXPECT_EQ(settings.read_ini_int("etc", "m_grade", -1), 1);
    std::string kept;
    settings.read_ini_string("update", "public_key", "", kept);
    // Saving the settings must keep the key, or the next update would have nothing to verify with.
    EXPECT_EQ(kept, signer.keys.public_key);
}

struct RefusalCase {
    const char* name;
    LocalHttpServer::Reply program;
    LocalHttpServer::Reply signature;
    // Puts the stranger's public key into the settings, so that a correct signature by the signer
    // fails too.
    bool other_key;
    const char* reason;  // a piece of the box's text
};

TEST(Update, AnythingButAVerifiedDownloaderIsDeletedAndTold) {
    const Signer signer;
    const Signer stranger;
    // The two shortened downloads fail at different steps. "cut short on the server" is a complete
    // transfer of 12 bytes, which only the signature can expose; "broken off in transfer"
    // announces 30 bytes and is refused before any signature is compared. The hex text is refused
    // for its form, although it describes the right signature.
    const RefusalCase cases[] = {
        {"unsigned", served(kDownloader), missing(), false, "ダウンローダーの署名が見つかりませんでした。"},
        {"signed for other bytes", served(kDownloader), served(signer.sign("another program")), false,
         "署名が公開鍵と合いません。"},
        {"signed by someone else", served(kDownloader), served(stranger.sign(kDownloader)), false,
         "署名が公開鍵と合いません。"},
        {"checked against another key", served(kDownloader), served(signer.sign(kDownloader)), true,
         "署名が公開鍵と合いません。"},
        {"signature as hex text", served(kDownloader),
         served(platform::sys::sign_data(kDownloader, signer.keys.secret_key)), false,
         "ダウンローダーの署名の形が違います。"},
        {"cut short on the server", served(kDownloader.substr(0, 12)), served(signer.sign(kDownloader)), false,
         "署名が公開鍵と合いません。"},
        {"broken off in transfer", broken_off(kDownloader, 12), served(signer.sign(kDownloader)), false,
         "ダウンローダーを最後までダウンロードできませんでした。"},
        {"not on the server", missing(), missing(), false,
         "(株）テスヴァノの専用サーバーにダウンローダーが見つかりませんでした。"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server;
        server.set(kDownloaderPath, c.program);
        server.set(kSignaturePath, c.signature);
        ServiceRun run;
        run.use_server(server.base(), c.other_key ? stranger.keys.public_key : signer.keys.public_key);
        run.answers = {10130};
        // The program goes on: the grade chosen afterwards is taken.
        run.run_commands({ui::wind_cmd::update, ui::wind_cmd::grade_simple});

        EXPECT_TRUE(run.shell_lines.empty());
        // The downloader goes to the program's folder and its signature to the temporary one, so
        // both places are checked for leftovers.
        EXPECT_FALSE(platform::fs::exists(run.exe_dir + "downsoft.exe"));
        EXPECT_FALSE(platform::fs::exists(run.temp_dir + "downsoft.exe.sig"));
        const auto boxes = run.boxes_titled("インターネット失敗");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(box_text(boxes[0]).find(c.reason), std::string::npos) << box_text(boxes[0]);
        // One request means that a refused or broken download is not tried again.
        EXPECT_EQ(server.requests(kDownloaderPath), 1);
        store::CHoldini settings(run.settings_file());
        // grade_simple is saved as 0. Finding it shows that the command after the failed update
        // was still carried out and that the settings were saved at the end.
        EXPECT_EQ(settings.read_ini_int("etc", "m_grade", -1), 0);
    }
}

TEST(Update, WithoutAKeyOrAServerNothingIsFetched) {
    const Signer signer;
    struct Case {
        const char* name;
        bool server;
        std::string key;
        const char* reason;
    } cases[] = {
        {"no key", true, "", "公開鍵が設定されていない"},
        {"a key too short", true, signer.keys.public_key.substr(2), "公開鍵が設定されていない"},
        {"a key that is no hex", true, std::string(64, 'z'), "公開鍵が設定されていない"},
        {"no server", false, signer.keys.public_key, "更新サーバーが設定されていません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocalHttpServer server;
        server.set(kDownloaderPath, kDownloader);
        // The server offers a correctly signed downloader, so a refusal can only come from the
        // settings.
        server.set(kSignaturePath, signer.sign(kDownloader));
        ServiceRun run;
        run.use_server(c.server ? server.base() : "", c.key);
        run.answers = {10130};
        run.run_commands({ui::wind_cmd::update});
        // No request at all: the key is checked before the download starts, not after it.
        EXPECT_EQ(server.requests(kDownloaderPath), 0);
        EXPECT_TRUE(run.shell_lines.empty());
        const auto boxes = run.boxes_titled("インターネット失敗");
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(box_text(boxes[0]).find(c.reason), std::string::npos) << box_text(boxes[0]);
    }
}

TEST(Update, AServerThatNeverAnswersEndsInTheFailureBox) {
    const Signer signer;
    LocalHttpServer server;
    // No signature is set up, because the run does not get beyond the silent download.
    server.set(kDownloaderPath, silence());
    ServiceRun run;
    run.use_server(server.base(), signer.keys.public_key);
    // The constructor of the run links the normal update, so it is replaced after that and before
    // the run starts. The limits are short to keep the test quick.
    run.service_links.start_update = [](const ui::TaskSite& site) { services::start_update_within(site, {0.5, 1.0}); };
    run.answers = {10130};
    const auto start = std::chrono::steady_clock::now();
    run.run_commands({ui::wind_cmd::update});
    // A steady clock measures this, so a change of the system time cannot disturb it.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    const auto boxes = run.boxes_titled("インターネット失敗");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(box_text(boxes[0]).find("timed out"), std::string::npos) << box_text(boxes[0]);
    EXPECT_LT(seconds, 20.0);  // ended by the limit, far from the default minute
    EXPECT_FALSE(platform::fs::exists(run.exe_dir + "downsoft.exe"));
}

// While the server is silent the progress box still takes the user's
// input: "中止" ends the download at once, and the program goes on.
TEST(Update, TheProgressBoxStopsADownloadFromASilentServer) {
    const Signer signer;
    LocalHttpServer server;
    server.set(kDownloaderPath, silence());
    ServiceRun run;
    run.use_server(server.base(), signer.keys.public_key);
    run.service_links.start_update = [](const ui::TaskSite& site) { services::start_update_within(site, {10, 30}); };
    // Stays null until the run hands over its backend. It is declared out here because
    // stop_when_shown uses it by reference during the whole run.
    platform::win::headless::Script* script = nullptr;
    // Looks for the progress box and clicks its button once it is there. Until then it puts itself
    // back into the script, since the box appears only after the update command has been handled.
    // It captures itself by reference, so it has to outlive the run.
    std::function<void()> stop_when_shown = [&] {
        controls::CHoldPopup* box = ui_testing::shown_box();
        platform::win::Point cancel;
        if (!box || !ui_testing::command_point(*box, 10133, cancel)) {
            script->advance_clock(0).call(stop_when_shown);  // look again after the next message
            return;
        }
        // The point found is relative to the box's window, so the click is given in that window's
        // client coordinates.
        const auto at = platform::win::headless::At::client(box->window(), cancel);
        script->move(at).click(at);
    };
    const auto start = std::chrono::steady_clock::now();
    run.run_commands({ui::wind_cmd::update, ui::wind_cmd::grade_simple}, [&](auto& backend) {
        script = &backend.script();
        // The hook runs before the commands are posted, so the search for the box is already
        // queued when the update starts.
        script->call(stop_when_shown);
    });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    EXPECT_LT(seconds, 10.0);  // stopped by the user, long before the limit
    // Stopping is the user's own choice and not a failure, so no failure box may appear; none is
    // answered in this test either.
    EXPECT_TRUE(run.boxes_titled("インターネット失敗").empty());
    EXPECT_FALSE(platform::fs::exists(run.exe_dir + "downsoft.exe"));
    EXPECT_TRUE(run.shell_lines.empty());
    store::CHoldini settings(run.settings_file());
    // The grade chosen after the stopped update was taken and saved.
    EXPECT_EQ(settings.read_ini_int("etc", "m_grade", -1), 0);
}

}  // namespace

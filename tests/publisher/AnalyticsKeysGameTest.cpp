// The booted game with every analytics key filled in: no key reaches the log, a file in the save folder,
// or a batch's body; the one posting service hands its keys to the endpoint in headers only.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "economy/FloorInfo.h"
#include "economy/WorldInfo.h"
#include "economy/WorldMgr.h"
#include "publisher/PublisherSettings.h"
#include "support/TempDir.h"
#include "support/TestGame.h"
#include "support/TestHttpServer.h"

namespace {

// The test refers to these by position: 0 to 4 become service keys and 5 the token in the
// endpoint's address. Each text is distinctive enough that finding it anywhere means that very
// value leaked.
const std::vector<std::string> kSecrets = {"SOCIAL-APPID-5e1f", "DEVKEY-77ab", "APIKEY-c3d9",
                                           "GAMEKEY-0b7e",      "SECRET-9a4f", "TOKEN-31c8"};

// Binary mode keeps the bytes as they were written. A file that cannot be opened gives an empty
// string, in which no secret is ever found, so callers must prove separately that something was
// written.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

} // namespace

TEST(AnalyticsKeys, NoKeyFromTheSettingsReachesTheLogTheSaveFolderOrABody) {
    TestHttpServer server;
    ASSERT_TRUE(server.Listening());
    // The game-statistics service posts (with a token in its address); the others write their files.
    nlohmann::json services;
    services["social"]["keys"]["appId"] = kSecrets[0];
    services["attribution"]["keys"]["devKey"] = kSecrets[1];
    services["second_attribution"]["keys"]["apiKey"] = kSecrets[2];
    services["gamestats"]["keys"] = {{"gameKey", kSecrets[3]}, {"secretKey", kSecrets[4]}};
    services["gamestats"]["endpoint"] = server.Url("/collect?token=" + kSecrets[5]);
    services["gamestats"]["retryFirstSeconds"] = 0.05;
    // Has to be in place before the game below is constructed, and is cleared once that game is
    // gone so that later tests do not boot with these keys.
    PublisherSettings::textForTests = nlohmann::json{{"analytics", {{"services", services}}}}.dump();
    // Declared outside the game's block so that the folder is still there to be searched after the
    // game has been destroyed.
    TempDir saveDir;
    // Holds copies, because the game's own log entries go away with it at the end of the block.
    std::vector<std::string> logLines;
    {
        TestGame::Options options;
        options.saveDir = saveDir.Path();
        TestGame game(options);
        ASSERT_TRUE(game.WaitForMain());
        game.Step(2.0);
        FloorInfo* first = WorldMgr::Instance().GetCurrentWorldInfo()->GetFloor(1);
        ASSERT_NE(first, nullptr);
        // Unlocks the floor only if it is still at level 0; the two seconds stepped afterwards
        // give the services time to write and post.
        if (first->Level() == 0) first->OnUnlockFinish();
        game.Step(2.0);
        for (const LogEntry& entry : game.Logs().Entries())
            logLines.push_back(entry.text);
    }
    PublisherSettings::textForTests.reset();

    std::string files;
    for (const char* service : {"primary", "social", "attribution", "second_attribution"})
        files += ReadAll(saveDir.Path() / "analytics" / (std::string(service) + ".jsonl"));
    // Guards against an empty pass: without any written line, the searches below would succeed for
    // want of text. One line break in any of the four files is enough.
    EXPECT_NE(files.find('\n'), std::string::npos) << "the game wrote no analytics file";
    const auto requests = server.Requests();
    // Stops the test here because front() on an empty list is undefined, and because the body
    // check would otherwise loop over nothing.
    ASSERT_FALSE(requests.empty()) << "the game-statistics service posted nothing";
    // Shows that the configured key really was loaded and sent, so its absence from the bodies is
    // not just a key that went missing.
    EXPECT_EQ(requests.front().headers.count("X-Reelstack-Key-gameKey"), 1u);

    for (const std::string& secret : kSecrets) {
        SCOPED_TRACE(secret);
        for (const std::string& line : logLines)
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        // Walks the whole save folder, not just the analytics files, so a key copied into any
        // other saved file is caught too.
        for (const auto& file : std::filesystem::recursive_directory_iterator(saveDir.Path()))
            if (file.is_regular_file()) {
                EXPECT_EQ(ReadAll(file.path()).find(secret), std::string::npos) << file.path();
            }
        // Only the body is searched, since the headers are where the keys are expected.
        for (const auto& request : requests)
            EXPECT_EQ(request.body.find(secret), std::string::npos);
    }
}

/*
 * Checks that TextFile returns a file's whole text and says why a read failed, using a temporary
 * folder that holds one real file and one folder with a file-like name. BuildList::FromFile then
 * reads that same folder, which checks that the reason from the low-level read also reaches a
 * caller further up.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/base/Exceptions.h"
#include "engine/base/TextFile.h"
#include "engine/scene/SceneManager.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// Every failed read is a ContentException naming the file, never an ios_failure.
TEST(TextFile, ReadsFilesAndNamesTheFileOfEveryFailedRead) {
    testing_support::TempFolder folder;
    std::ofstream(folder.Path() / "a.json") << "{\"x\": 1}";
    std::filesystem::create_directory(folder.Path() / "build.json");
    EXPECT_EQ(TextFile::Read(folder.Path() / "a.json"), "{\"x\": 1}");
    EXPECT_EQ(TextFile::ReadIfPresent(folder.Path() / "missing.json"), std::nullopt);

    struct Case {
        std::filesystem::path file;
        std::string why;
    } cases[] = {{folder.Path() / "build.json", "it is a folder"}, {folder.Path() / "missing.json", "no such file"}};
    for (const auto& c : cases) {
        try {
            TextFile::Read(c.file);
            ADD_FAILURE() << c.file;
        } catch (const ContentException& e) {
            EXPECT_EQ(std::string(e.what()), c.file.string() + ": cannot read it (" + c.why + ")");
        }
    }
    // Only a missing path gives nullopt; one that exists but cannot be read still throws.
    EXPECT_THROW(TextFile::ReadIfPresent(folder.Path() / "build.json"), ContentException) << "present but a folder";
    try {
        BuildList::FromFile(folder.Path() / "build.json");
        ADD_FAILURE() << "a folder read as a build list";
    } catch (const ContentException& e) {
        // A substring match leaves the build list free to add its own text around the message.
        EXPECT_NE(std::string(e.what()).find("build.json: cannot read it (it is a folder)"), std::string::npos) << e.what();
    }
}

}  // namespace

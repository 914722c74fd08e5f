/*
 * Checks which links a LinkOpener accepts, how it hands them to an external program, and what it
 * records. Fixture tests work in a scratch directory, mostly with a shell script as the opener
 * that writes its arguments to a file for the test to read back; the others name an ordinary
 * program, a missing one or none. An accepted link is listed by opened() even if no program could
 * be launched, while started() counts launches and running() those not yet finished. The programs
 * run on their own, so tests wait for their effects within a time bound.
 */
#include "platform/net/links.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

using platform::LinkOpener;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// A scratch directory holding a stand-in opener that writes the arguments it was given, one per
// NUL-terminated field, then renames the file into place so a reader never sees half of it.
class LinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A writable array, because mkdtemp replaces the X characters in place.
        char tmpl[] = "/tmp/tidemoor-links-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        dir = tmpl;
        script = dir / "opener";
        // For one link the file holds "1", NUL, the link, NUL. The temporary stream closes at the
        // end of this statement, so the script is complete on disk before it is run.
        std::ofstream(script) << "#!/bin/sh\n"
                                 "out=\"$(dirname \"$0\")/args\"\n"
                                 "printf '%s\\0' \"$#\" \"$@\" > \"$out.tmp\"\n"
                                 "mv \"$out.tmp\" \"$out\"\n";
        // A file made by ofstream has no execute permission, and the script needs it to be
        // started.
        fs::permissions(script, fs::perms::owner_all);
    }
    void TearDown() override { fs::remove_all(dir); }

    // The arguments the stand-in received (count first), once it has run (bounded wait).
    std::vector<std::string> receivedArgs() {
        fs::path out = dir / "args";
        auto end = Clock::now() + std::chrono::seconds(10);
        while (!fs::exists(out) && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::ifstream in(out, std::ios::binary);
        // Splitting at NUL keeps spaces, quotes and newlines inside an argument intact. If the
        // wait ran out, the file cannot be read and the result is empty.
        std::vector<std::string> fields;
        std::string field;
        while (std::getline(in, field, '\0')) fields.push_back(field);
        // Removed so that the next call waits for a new file instead of reading the previous
        // link's arguments.
        fs::remove(out);
        return fields;
    }

    fs::path dir;
    fs::path script;
};

TEST_F(LinksTest, LinkArrivesAsOneVerbatimArgument) {
    LinkOpener opener(script.string());
    // The second link is full of shell syntax that would split it or run commands if a shell ever
    // parsed it.
    const std::string links[] = {
        "https://example.com/boats?id=7&ref=menu",
        "http://example.com/a b; rm -rf ~; $(reboot) `id` | cat > /tmp/x 'q' \"dq\" \\ *",
        "HTTPS://Example.com/--help",
    };
    for (const auto& link : links) {
        SCOPED_TRACE(link);
        // Starts non-empty to show that a successful open() clears it.
        std::string why = "stale";
        ASSERT_TRUE(opener.open(link, &why)) << why;
        EXPECT_EQ(why, "");
        EXPECT_EQ(receivedArgs(), (std::vector<std::string>{"1", link}));
    }
    EXPECT_EQ(opener.opened(), (std::vector<std::string>(std::begin(links), std::end(links))));
    EXPECT_EQ(opener.started(), 3u);
}

TEST_F(LinksTest, FinishedOpenersAreReaped) {
    LinkOpener opener(script.string());
    ASSERT_TRUE(opener.open("https://example.com/"));
    receivedArgs();  // the script has run; it may take a moment more to exit
    auto end = Clock::now() + std::chrono::seconds(10);
    while (opener.running() > 0 && Clock::now() < end) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    // Only running() is called during the wait, so the count must reach zero without another
    // open().
    EXPECT_EQ(opener.running(), 0u);
}

TEST(Links, OnlyWebLinksAreAccepted) {
    struct Case {
        std::string url;
        bool accepted;
    };
    // Many refused entries are near misses: a leading space or dash, a single slash, a longer
    // scheme name, no host, or a control character after a valid start.
    const Case cases[] = {
        {"http://example.com", true},
        {"https://example.com/path?q=1#top", true},
        {"HtTpS://example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com/file", false},
        {"mailto:captain@example.com", false},
        {"", false},
        {"xdg-open --help", false},
        {"--help", false},
        {"-http://example.com", false},
        {" http://example.com", false},
        {"http:/example.com", false},
        {"httpx://example.com", false},
        {"http://", false},
        {"http://example.com/\nsecond line", false},
        {std::string("http://example.com/\0tail", 23), false},
    };
    // "true" stands in for the system opener: it starts, and nothing opens.
    LinkOpener opener("true");
    std::vector<std::string> expected;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // Taken for each case, so a refused link is shown to start nothing.
        size_t startedBefore = opener.started();
        std::string why;
        EXPECT_EQ(opener.open(c.url, &why), c.accepted) << why;
        EXPECT_EQ(opener.started(), startedBefore + (c.accepted ? 1 : 0));
        // A reason is given exactly when the link is refused.
        EXPECT_EQ(why.empty(), c.accepted);
        if (c.accepted) expected.push_back(c.url);
    }
    EXPECT_EQ(opener.opened(), expected);
}

TEST(Links, WithoutCommandTheLinkIsRecordedButNothingStarts) {
    LinkOpener opener;
    std::string why;
    EXPECT_FALSE(opener.open("https://example.com/store", &why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(opener.opened(), std::vector<std::string>{"https://example.com/store"});
    EXPECT_EQ(opener.started(), 0u);

    // The reason pointer may be left out.
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    EXPECT_EQ(opener.opened().size(), 1u);  // a refused link is not recorded either way

    opener.setCommand("true");
    EXPECT_TRUE(opener.open("https://example.com/store"));
    // Just one start: setting a command does not launch the link recorded earlier without one.
    EXPECT_EQ(opener.started(), 1u);
}

TEST(Links, MissingProgramIsReportedNotStarted) {
    LinkOpener opener("/nonexistent/tidemoor-opener");
    std::string why;
    // The failed launch must be known by the time open() returns, not only later in the child
    // process.
    EXPECT_FALSE(opener.open("https://example.com", &why));
    EXPECT_NE(why.find("/nonexistent/tidemoor-opener"), std::string::npos) << why;
    EXPECT_EQ(opener.started(), 0u);
}

// Changes PATH and the working folder, which belong to the whole process, and puts them back at
// the end. The checks in between are all EXPECT, which do not return early, so a failed one cannot
// skip the restoring.
TEST_F(LinksTest, TheOpenerIsTakenOnlyFromAbsolutePathEntriesNeverFromTheWorkingFolder) {
    const char* old = std::getenv("PATH");
    // Copied, because setenv may invalidate the pointer getenv returned.
    const std::string saved = old ? old : "";
    const fs::path cwd = fs::current_path();
    // A planted opener in the working folder (and in a folder below it) that leaves a mark if run.
    fs::path planted = dir / "xdg-open";
    std::ofstream(planted) << "#!/bin/sh\ntouch \"" << (dir / "planted-ran").string() << "\"\n";
    fs::permissions(planted, fs::perms::owner_all);
    fs::create_directory(dir / "rel");
    fs::copy_file(planted, dir / "rel" / "xdg-open");
    fs::path bin = dir / "bin";
    fs::create_directory(bin);
    fs::current_path(dir);

    ::setenv("PATH", (".::rel:" + bin.string()).c_str(), 1);
    // PATH now has four entries: ".", an empty one, which by convention also means the working
    // folder, "rel" and the absolute bin. The first three lead to planted openers and must be
    // skipped, and bin is still empty, so nothing is found.
    EXPECT_EQ(LinkOpener::findSystemOpener(), "");
    LinkOpener byName("xdg-open");
    std::string why;
    EXPECT_FALSE(byName.open("https://example.com", &why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(byName.started(), 0u);

    fs::path real = bin / "xdg-open";
    std::ofstream(real) << "#!/bin/sh\n";
    EXPECT_EQ(LinkOpener::findSystemOpener(), "") << "not executable yet";
    fs::permissions(real, fs::perms::owner_all);
    EXPECT_EQ(LinkOpener::findSystemOpener(), real.string());
    // The same object failed above and works now, so the name is looked up at open() and not fixed
    // at construction.
    EXPECT_TRUE(byName.open("https://example.com", &why)) << why;
    // Wait for the child to finish first; otherwise a planted script could leave its mark after
    // the check.
    for (auto end = Clock::now() + std::chrono::seconds(10); byName.running() > 0 && Clock::now() < end;)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_FALSE(fs::exists(dir / "planted-ran"));

    // Leave the scratch directory before TearDown deletes it.
    fs::current_path(cwd);
    ::setenv("PATH", saved.c_str(), 1);
}

}  // namespace

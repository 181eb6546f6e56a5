#include "accepted_installation.h"
#include "check.h"
#include "manifest_index.h"
#include "platform.h"
#include "report.h"
#include "test_files.h"
#include "texts.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <future>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char unreadableName[] = "Storm.dll";

// Stands in for a file that exists but cannot be opened, which permissions
// alone cannot show when the tests run with full rights.
OpenedFile refuseOneFile(const std::string& path)
{
    if (fs::path(path).filename() == unreadableName)
        return {PathKind::unknown, nullptr, 0};
    return openFileForDigest(path);
}

class Installation : public testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::path(testing::TempDir()) / ("checker-" + std::to_string(getpid()));
        fs::remove_all(folder);
        fs::copy(acceptedInstallation, folder);
    }
    void TearDown() override
    {
        openForDigest = openFileForDigest;
        fs::remove_all(folder);
    }
    fs::path folder;
};

// Every kind of fault at once, in a folder the workers share out: each file
// gets its own state whatever the number of workers, one included.
TEST_F(Installation, EachFileGetsItsStateWithAnyNumberOfWorkers)
{
    std::map<std::string, FileState> expected = {
        {"binkw32.dll", FileState::missing},
        {"D2client.dll", FileState::differs},
        {"D2extra.dll", FileState::notAFile},
        {"D2lang.dll", FileState::notAFile},
        {unreadableName, FileState::unreadable},
        {"patch_d2.mpq", FileState::differs},
    };
    fs::remove(folder / "binkw32.dll");
    ASSERT_TRUE(flipByte((folder / "D2client.dll").string(), 0));
    fs::remove(folder / "D2extra.dll");
    fs::create_directory(folder / "D2extra.dll");
    // A pipe would block the reader for ever.
    fs::remove(folder / "D2lang.dll");
    ASSERT_EQ(mkfifo((folder / "D2lang.dll").c_str(), 0600), 0);
    fs::resize_file(folder / "patch_d2.mpq", fs::file_size(folder / "patch_d2.mpq") - 1);
    // The game finds files without regard to case, under Wine as well.
    fs::rename(folder / "D2net.dll", folder / "d2NET.DLL");
    // One byte past what a 32-bit size can hold, as a sparse file.
    std::error_code sparse;
    fs::resize_file(folder / "D2Gdi.dll", 0x100000001ull, sparse);
    if (!sparse)
        expected["D2Gdi.dll"] = FileState::tooLarge;
    openForDigest = refuseOneFile;

    for (const int workers : {1, 2, 5, 64}) {
        SCOPED_TRACE(workers);
        FileResult results[installManifestSize];
        // Poisoned, so that a result the check leaves unset shows.
        for (FileResult& result : results) {
            result.state = static_cast<FileState>(0xAB);
            memset(result.digest, 0xAB, sizeof result.digest);
            result.size = 0xABABABABABABABABull;
        }
        checkInstallation(folder.string(), workers, results);
        for (int i = 0; i < installManifestSize; ++i) {
            const char* name = installManifest[i].fileName;
            const auto fault = expected.find(name);
            const FileState want = fault == expected.end() ? FileState::ok : fault->second;
            EXPECT_EQ(fileStateText(results[i].state), std::string(fileStateText(want))) << name;
        }
        const int changed = manifestIndex("D2client.dll");
        EXPECT_NE(hexDigest(results[changed].digest), hexDigest(installManifest[changed].expectedWords));
        EXPECT_EQ(exitStatus(OutputForm::table, results), 1);
        EXPECT_EQ(exitStatus(OutputForm::manifest, results), 1);
    }
}

// Opens path on a thread of its own within a deadline. A reader that blocks
// on a pipe is let go afterwards by a writer, so the test ends either way.
OpenedFile openWithDeadline(const fs::path& path, bool& inTime)
{
    std::promise<OpenedFile> opened;
    std::future<OpenedFile> result = opened.get_future();
    std::thread opener([&] { opened.set_value(openFileForDigest(path.string())); });
    inTime = result.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    int writer = -1;
    if (!inTime)
        writer = open(path.c_str(), O_WRONLY | O_NONBLOCK);
    opener.join();
    if (writer >= 0)
        close(writer);
    return result.get();
}

// The kind comes from the open file, so that a path swapped for a pipe after
// any look at it is still no file to read, and the open does not wait.
TEST_F(Installation, OpeningDecidesWhatThePathIs)
{
    const fs::path pipe = folder / "D2lang.dll";
    fs::remove(pipe);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    fs::create_symlink(pipe, folder / "link-to-pipe");
    struct Case {
        fs::path path;
        PathKind kind;
    };
    const Case cases[] = {
        {folder / "Fog.dll", PathKind::regularFile},
        {pipe, PathKind::other},
        {folder / "link-to-pipe", PathKind::other},
        {folder, PathKind::folder},
        {folder / "absent.dll", PathKind::missing},
        {folder / "Fog.dll" / "below-a-file", PathKind::missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        bool inTime = false;
        const OpenedFile file = openWithDeadline(c.path, inTime);
        EXPECT_TRUE(inTime) << "the open waited";
        EXPECT_EQ(static_cast<int>(file.kind), static_cast<int>(c.kind));
        EXPECT_EQ(file.stream != nullptr, c.kind == PathKind::regularFile);
        if (file.stream != nullptr) {
            EXPECT_EQ(file.size, fs::file_size(c.path));
            // The stream reads as a blocking one: the first byte is there.
            EXPECT_NE(fgetc(file.stream), EOF);
            fclose(file.stream);
        }
    }
}

TEST_F(Installation, IntactFolderIsAllOk)
{
    FileResult results[installManifestSize];
    checkInstallation(folder.string(), 2, results);
    const CheckSummary summary = summarize(results);
    EXPECT_EQ(summary.count[static_cast<int>(FileState::ok)], installManifestSize);
    EXPECT_EQ(summaryLine(summary), "32 files: 32 ok");
    EXPECT_EQ(exitStatus(OutputForm::table, results), 0);
    for (int i = 0; i < installManifestSize; ++i)
        EXPECT_EQ(hexDigest(results[i].digest), hexDigest(installManifest[i].expectedWords));
}

struct ProgressRecord {
    std::atomic<int> startedCalls{0};
    std::atomic<unsigned long long> total{0};
    std::atomic<unsigned long long> done{0};
    std::atomic<int> filesStarted[installManifestSize];
    std::atomic<int> filesDone[installManifestSize];
    std::atomic<unsigned long long> fileBytes[installManifestSize];
    // What one file (watched) was told, in order: its size when started, then
    // each count of bytes read, then -1 when done.
    int watched = -1;
    std::mutex watchedLock;
    std::vector<long long> watchedEvents;

    ProgressRecord()
    {
        for (int i = 0; i < installManifestSize; ++i) {
            filesStarted[i] = 0;
            filesDone[i] = 0;
            fileBytes[i] = 0;
        }
    }

    void watch(int index, long long event)
    {
        if (index != watched)
            return;
        std::lock_guard<std::mutex> hold(watchedLock);
        watchedEvents.push_back(event);
    }
};

void recordStart(void* context, unsigned long long total)
{
    ProgressRecord* record = static_cast<ProgressRecord*>(context);
    ++record->startedCalls;
    record->total = total;
}

void recordFileStarted(void* context, int index, unsigned long long size)
{
    ProgressRecord* record = static_cast<ProgressRecord*>(context);
    ++record->filesStarted[index];
    record->watch(index, static_cast<long long>(size));
}

void recordBytesRead(void* context, int index, unsigned long long bytes)
{
    ProgressRecord* record = static_cast<ProgressRecord*>(context);
    record->done += bytes;
    record->fileBytes[index] += bytes;
    record->watch(index, static_cast<long long>(bytes));
}

void recordFileDone(void* context, int index)
{
    ProgressRecord* record = static_cast<ProgressRecord*>(context);
    ++record->filesDone[index];
    record->watch(index, -1);
}

const CheckProgress recordedProgress(ProgressRecord* record)
{
    return {record, recordStart, recordFileStarted, recordBytesRead, recordFileDone};
}

// A window's progress bar reaches its end exactly: the bytes read add up to
// the total announced and to each file's size, each file read is started and
// done once, and a file that is not there is not announced.
TEST_F(Installation, ProgressAddsUpToTheTotalOnAnyNumberOfWorkers)
{
    fs::remove(folder / "D2win.dll");
    unsigned long long present = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        present += entry.file_size();
    for (const int workers : {1, 3}) {
        SCOPED_TRACE(workers);
        ProgressRecord record;
        const CheckProgress progress = recordedProgress(&record);
        FileResult results[installManifestSize];
        checkInstallation(folder.string(), workers, results, &progress);
        EXPECT_EQ(record.startedCalls, 1);
        EXPECT_EQ(record.total, present);
        EXPECT_EQ(record.done, present);
        for (int i = 0; i < installManifestSize; ++i) {
            const int expected = std::string(installManifest[i].fileName) == "D2win.dll" ? 0 : 1;
            EXPECT_EQ(record.filesStarted[i], expected) << installManifest[i].fileName;
            EXPECT_EQ(record.filesDone[i], expected) << installManifest[i].fileName;
            if (expected == 1) {
                EXPECT_EQ(results[i].size, fs::file_size(folder / installManifest[i].fileName));
                EXPECT_EQ(record.fileBytes[i], results[i].size) << installManifest[i].fileName;
            }
        }
    }
}

// A large file moves the bar while it is read, not only when it is done: its
// bytes come in steps, before the file is done, and add up to its size.
TEST_F(Installation, ProgressCountsBytesAsTheyAreRead)
{
    const char bigName[] = "Vordhaven.mpq";
    const unsigned long long steps = 40;
    const unsigned long long size = steps * digestProgressStep + 5;
    writeBytes((folder / bigName).string(), std::string(size, 'v'));
    ProgressRecord record;
    record.watched = manifestIndex(bigName);
    const CheckProgress progress = recordedProgress(&record);
    FileResult results[installManifestSize];
    checkInstallation(folder.string(), 2, results, &progress);

    const std::vector<long long>& events = record.watchedEvents;
    ASSERT_GE(events.size(), steps + 2);
    EXPECT_EQ(events.front(), static_cast<long long>(size)) << "started with its size";
    EXPECT_EQ(events.back(), -1) << "done last";
    unsigned long long read = 0;
    for (size_t i = 1; i + 1 < events.size(); ++i) {
        ASSERT_GT(events[i], 0) << "event " << i;
        EXPECT_LE(events[i], static_cast<long long>(digestProgressStep)) << "event " << i;
        read += static_cast<unsigned long long>(events[i]);
    }
    EXPECT_EQ(read, size);
    EXPECT_EQ(results[record.watched].state, FileState::differs);
}

TEST(SummaryLine, CountsOnlyStatesThatOccurInFixedOrder)
{
    struct Case {
        int count[fileStateCount];
        const char* line;
    };
    const Case cases[] = {
        {{30, 1, 1, 0, 0, 0}, "32 files: 30 ok, 1 missing, 1 differs"},
        {{0, 32, 0, 0, 0, 0}, "32 files: 32 missing"},
        {{26, 0, 2, 1, 1, 2}, "32 files: 26 ok, 2 differs, 1 not a file, 1 too large, 2 unreadable"},
    };
    for (const Case& c : cases) {
        CheckSummary summary;
        memcpy(summary.count, c.count, sizeof summary.count);
        EXPECT_EQ(summaryLine(summary), c.line);
    }
}

// Well-formed UTF-8 passes through; every other byte becomes U+FFFD.
TEST(JsonString, KeepsUtf8AndReplacesOtherBytes)
{
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Spiele\\\"Vordhaven\"", "\"C:\\\\Spiele\\\\\\\"Vordhaven\\\"\""},
        {"tab\there", "\"tab\\u0009here\""},
        {"Spiele \xC3\x9C \xD0\x9F \xE6\xA4\x9C \xF0\x9F\x8E\xAE", "\"Spiele \xC3\x9C \xD0\x9F \xE6\xA4\x9C \xF0\x9F\x8E\xAE\""},
        {"Latin-1 \xDC" "ber", "\"Latin-1 \xEF\xBF\xBD" "ber\""},
        {"stray \x80", "\"stray \xEF\xBF\xBD\""},
        {"overlong \xC0\xAF", "\"overlong \xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"surrogate \xED\xA0\x80", "\"surrogate \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"too high \xF4\x90\x80\x80", "\"too high \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},
        {"cut \xE6\xA4", "\"cut \xEF\xBF\xBD\xEF\xBF\xBD\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(jsonString(c.first), c.second) << c.first;
}

}

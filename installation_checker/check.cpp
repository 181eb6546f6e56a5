#include "check.h"

#include "platform.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

FileResult withState(FileState state)
{
    FileResult result = {};
    result.state = state;
    return result;
}

struct Job {
    int index;
    FILE* stream;
    unsigned long long size;
};

FileState stateOfUnopened(PathKind kind)
{
    switch (kind) {
    case PathKind::missing:
        return FileState::missing;
    case PathKind::folder:
    case PathKind::other:
        return FileState::notAFile;
    default:
        return FileState::unreadable;
    }
}

// Opens every file first and settles those that need no reading; the others
// become jobs that hold their open stream.
std::vector<Job> openFiles(const std::string& folder, FileResult results[installManifestSize])
{
    std::vector<Job> jobs;
    for (int i = 0; i < installManifestSize; ++i) {
        const OpenedFile file = openForDigest(installFilePath(folder, installManifest[i].fileName));
        if (file.kind != PathKind::regularFile) {
            results[i] = withState(stateOfUnopened(file.kind));
        } else if (file.size > largestDigestedSize) {
            fclose(file.stream);
            results[i] = withState(FileState::tooLarge);
            results[i].size = file.size;
        } else {
            jobs.push_back({i, file.stream, file.size});
        }
    }
    return jobs;
}

// One file's reading, as the window hears of it.
struct FileProgress {
    const CheckProgress* progress;
    int index;
    unsigned long long told;
};

void tellBytesRead(void* context, unsigned long long bytes)
{
    FileProgress* file = static_cast<FileProgress*>(context);
    file->told += bytes;
    file->progress->bytesRead(file->progress->context, file->index, bytes);
}

// As the module checks one file, with buffer (digestBufferSize bytes) as the
// stream's buffer. Closes the stream.
FileResult checkFile(FILE* stream, const uint32_t expected[4], char* buffer, const DigestProgress* progress)
{
    const FileDigest file = digestOpenFile(stream, buffer, progress);
    fclose(stream);
    FileResult result = withState(FileState::unreadable);
    result.size = file.size;
    if (file.outcome == FileDigestOutcome::tooLarge)
        result.state = FileState::tooLarge;
    else if (file.outcome == FileDigestOutcome::digest) {
        std::copy(file.words, file.words + 4, result.digest);
        result.state = sameDigest(file.words, expected) ? FileState::ok : FileState::differs;
    }
    return result;
}

void runJobs(const std::vector<Job>& jobs, std::atomic<size_t>& next, FileResult results[installManifestSize],
             const CheckProgress* progress)
{
    std::vector<char> buffer(digestBufferSize);
    for (size_t j = next++; j < jobs.size(); j = next++) {
        const Job& job = jobs[j];
        const uint32_t* expected = installManifest[job.index].expectedWords;
        if (progress == nullptr) {
            results[job.index] = checkFile(job.stream, expected, buffer.data(), nullptr);
            continue;
        }
        progress->fileStarted(progress->context, job.index, job.size);
        FileProgress file = {progress, job.index, 0};
        const DigestProgress reads = {&file, tellBytesRead};
        results[job.index] = checkFile(job.stream, expected, buffer.data(), &reads);
        // The tail below a step, and what a failed or shortened read left
        // untold, so that the bar still ends at the total.
        if (file.told < job.size)
            progress->bytesRead(progress->context, job.index, job.size - file.told);
        progress->fileDone(progress->context, job.index);
    }
}

}

bool wasDigested(const FileResult& result)
{
    return result.state == FileState::ok || result.state == FileState::differs;
}

void checkInstallation(const std::string& folder, int workerCount, FileResult results[installManifestSize],
                       const CheckProgress* progress)
{
    fillMd5Constants();
    std::vector<Job> jobs = openFiles(folder, results);
    // Largest first: the longest digest starts at once, the small files fill
    // the other workers' time around it.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& x, const Job& y) { return x.size > y.size; });
    if (progress != nullptr) {
        unsigned long long total = 0;
        for (const Job& job : jobs)
            total += job.size;
        progress->started(progress->context, total);
    }

    std::atomic<size_t> next{0};
    const int helpers = std::min(std::max(workerCount, 1), static_cast<int>(jobs.size())) - 1;
    std::vector<std::thread> threads;
    for (int t = 0; t < helpers; ++t)
        threads.emplace_back(runJobs, std::cref(jobs), std::ref(next), results, progress);
    runJobs(jobs, next, results, progress);
    for (std::thread& thread : threads)
        thread.join();
}

int processorCount()
{
    const unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : static_cast<int>(count);
}

CheckSummary summarize(const FileResult results[installManifestSize])
{
    CheckSummary summary = {};
    for (int i = 0; i < installManifestSize; ++i)
        ++summary.count[static_cast<int>(results[i].state)];
    return summary;
}

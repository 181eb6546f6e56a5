// The stream calls of the digest code, seen through the C library's
// link-time wrapping (the test program links with --wrap for fread,
// fread_unlocked, flockfile and funlockfile).
#pragma once

#include <string>
#include <vector>

// While recordingReads is set, each call appends "lock", "unlock",
// "read <bytes>" (unlocked) or "locked read <bytes>" to recordedCalls.
extern bool recordingReads;
extern std::vector<std::string> recordedCalls;

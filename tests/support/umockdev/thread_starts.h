#pragma once
// Counts the threads this process starts (every pthread_create, QThread and
// std::thread included), so that a test can hold a steady state to none.
// Linking this file into a test executable makes its pthread_create the one
// every library of the process calls; it forwards to the next one.
namespace kv::test {

// Threads started so far in this process.
int threadStarts();

} // namespace kv::test

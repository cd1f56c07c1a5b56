#pragma once
// The clocks the benchmarks measure with: wall time and the calling thread's CPU time.

#include <chrono>
#include <ctime>

namespace velin::bench {

inline double ThreadCpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

inline double WallSeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace velin::bench

#include "WaitForTermination.h"

#include <atomic>
#include <csignal>

namespace gamesim {

namespace {

std::atomic<bool> terminated{false};

extern "C" void onTermination(int)
{
    terminated = true;
    terminated.notify_all();
}

} // namespace

void prepareForTermination()
{
    std::signal(SIGINT, onTermination);
    std::signal(SIGTERM, onTermination);
}

void waitForTermination()
{
    terminated.wait(false);
}

} // namespace gamesim

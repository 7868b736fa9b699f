#include "platform/WorkerQuestion.h"

#include <mutex>

namespace plat::detail {
namespace {

std::vector<std::function<void()>>& Settlers()
{
    static std::vector<std::function<void()>> settlers;
    return settlers;
}

void SettleAll()
{
    for (const std::function<void()>& settle : Settlers())
        settle();
}

}  // namespace

void SettleWhenTheApplicationEnds(std::function<void()> settle)
{
    static std::once_flag registered;
    std::call_once(registered, [] { qAddPostRoutine(SettleAll); });
    Settlers().push_back(std::move(settle));
}

}  // namespace plat::detail

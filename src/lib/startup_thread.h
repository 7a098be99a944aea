#pragma once

#include <cstddef>
#include <functional>

namespace nestwick {

// Runs `work` on a new thread with a stack of `stack_bytes` and waits for it. Returns
// false, without running `work`, when such a thread cannot be created. `work` must not
// throw.
bool run_on_joined_thread(std::size_t stack_bytes, const std::function<void()>& work);

}  // namespace nestwick

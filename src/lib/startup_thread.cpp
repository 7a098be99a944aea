/*
 * Runs a callable to completion on a pthread whose stack size the caller picks, blocking until it
 * ends.
 */
#include "startup_thread.h"

#include <pthread.h>

namespace nestwick {

namespace {

void* run_work(void* work) {
  (*static_cast<const std::function<void()>*>(work))();
  return nullptr;
}

}  // namespace

bool run_on_joined_thread(std::size_t stack_bytes, const std::function<void()>& work) {
  pthread_attr_t attributes;
  if (pthread_attr_init(&attributes) != 0) return false;
  const bool sized = pthread_attr_setstacksize(&attributes, stack_bytes) == 0;
  pthread_t thread;
  // The thread gets the address of work, not a copy; the join below keeps the caller's object in
  // place meanwhile.
  const bool created =
      sized && pthread_create(&thread, &attributes, &run_work, const_cast<std::function<void()>*>(&work)) == 0;
  pthread_attr_destroy(&attributes);
  if (!created) return false;
  pthread_join(thread, nullptr);
  return true;
}

}  // namespace nestwick

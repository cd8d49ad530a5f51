#pragma once
// AsyncJob: work that finishes later (a web request, a background scene
// load). Routines wait on one with `co_await AwaitJob(job)`; the engine polls
// isDone() once per frame on the main thread, so an implementation only has
// to make isDone() safe to call from there.

namespace td {

class AsyncJob {
  public:
    virtual ~AsyncJob() = default;
    virtual bool isDone() const = 0;
    // 0..1 where the job can tell; 1 once done by default.
    virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
};

}  // namespace td

#pragma once
// Timed routines: C++20 coroutines that the scene resumes between frames.
//
// Contract:
// - A routine runs its first step at once, inside the call that starts it, up to its
//   first wait.
// - `co_await NextFrame{}` resumes it in the routine phase of the next frame.
// - `co_await Seconds{s}` resumes it on the first later frame on which s seconds of
//   scene time have passed since the wait began.
// - A routine belongs to the behaviour that started it. It ends when done, when it is
//   stopped by handle or with all routines of its behaviour, or when the behaviour's
//   object is switched off. A routine stopped while it is running (it switched its own
//   object off, say) finishes the step it is in and ends at its next wait.
// - Disabling a behaviour does not stop its routines.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Behaviour;
struct RoutineRecord;

struct NextFrame {};
struct Seconds {
  double seconds;
};

// Identifies a started routine; empty when nothing was started.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct WaitAwaiter {
    RoutineRecord* record;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };

  struct promise_type {
    // Frames come from a pool of freed frames of the same size class, not from the heap each time.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    RoutineRecord* record = nullptr;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }  // a behaviour bug: fail loudly
    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(Seconds);
  };

  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

struct RoutineRecord {
  enum class Wait { None, Frame, Time };
  std::uint64_t id = 0;
  Behaviour* owner = nullptr;
  Routine::Handle handle;
  Wait wait = Wait::None;
  long waitFrame = 0;   // frame in which the wait began
  double resumeAt = 0;  // scene time, for Wait::Time
  bool running = false;
  bool dead = false;  // ended or stopped; removed at the next sweep
  class RoutineScheduler* scheduler = nullptr;
};

// Owns every routine of one scene.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineHandle Start(Behaviour& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Behaviour& owner);
  bool IsRunning(RoutineHandle handle) const;
  std::size_t Count() const;
  // The routine frames and records this process has made for want of a spare one (a frame
  // that makes one has more routines live at once than any before it), which the allocation
  // benchmark tells apart.
  static long PoolGrowth();

  // Resumes every routine whose wait is over, in the order they were started.
  void ResumeDue(long frame, double sceneTime);

  // Set by the scene before each phase, read when a wait begins.
  long frame = 0;
  double sceneTime = 0;

 private:
  void Run(RoutineRecord& r);
  void Kill(RoutineRecord& r);
  void Sweep();
  RoutineRecord* FindRecord(std::uint64_t id) const;

  std::vector<std::unique_ptr<RoutineRecord>> records_;
  std::vector<std::unique_ptr<RoutineRecord>> spare_;  // swept records, reused by later starts
  std::uint64_t lastId_ = 0;
  std::size_t deadCount_ = 0;
  int resumeDepth_ = 0;
};

}  // namespace engine

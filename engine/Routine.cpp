#include "engine/Routine.h"

#include <algorithm>
#include <atomic>
#include <new>

#include "engine/Behaviour.h"
#include "engine/SceneObject.h"

namespace engine {

namespace {
// Scene time sums float frame times, which are not exact: at 50 fps each is a little short
// of 0.02 s, so 25 of them fall short of 0.5 s, and a wait of 0.5 s must still end on frame
// 25, not 26.
constexpr double kTimeSlack = 1e-6;

// Routine frames by size class of 64 bytes, up to 4 KiB; larger ones come from the heap.
// A freed frame keeps the link to the next free one of its class in its first bytes.
constexpr std::size_t kFrameGrain = 64;
constexpr std::size_t kPooledClasses = 64;

struct FreeFrame {
  FreeFrame* next;
};

thread_local FreeFrame* freeFrames[kPooledClasses] = {};

std::atomic<long> poolGrowth{0};

std::size_t SizeClass(std::size_t size) { return (size + kFrameGrain - 1) / kFrameGrain; }
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = SizeClass(size);
  if (c >= kPooledClasses) return ::operator new(size);
  if (FreeFrame* frame = freeFrames[c]) {
    freeFrames[c] = frame->next;
    return frame;
  }
  ++poolGrowth;
  return ::operator new(c* kFrameGrain);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t c = SizeClass(size);
  if (c >= kPooledClasses) {
    ::operator delete(frame);
    return;
  }
  freeFrames[c] = new (frame) FreeFrame{freeFrames[c]};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
  record->wait = RoutineRecord::Wait::Frame;
  record->waitFrame = record->scheduler->frame;
  return {record};
}

Routine::WaitAwaiter Routine::promise_type::await_transform(Seconds s) {
  record->wait = RoutineRecord::Wait::Time;
  record->waitFrame = record->scheduler->frame;
  record->resumeAt = record->scheduler->sceneTime + s.seconds;
  return {record};
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& r : records_)
    if (r->handle) r->handle.destroy();
}

RoutineHandle RoutineScheduler::Start(Behaviour& owner, Routine routine) {
  if (!owner.Owner().IsActive()) return {};  // routines live only on switched-on objects
  std::unique_ptr<RoutineRecord> record;
  if (spare_.empty()) {
    ++poolGrowth;
    record = std::make_unique<RoutineRecord>();
  } else {
    record = std::move(spare_.back());
    spare_.pop_back();
    *record = {};
  }
  record->id = ++lastId_;
  record->owner = &owner;
  record->handle = routine.Release();
  record->handle.promise().record = record.get();
  record->scheduler = this;
  RoutineRecord& r = *record;
  records_.push_back(std::move(record));
  // A record is made only when none is spare, so there are never more than this list has
  // held at once: with room for as many, sweeping them into the spares allocates nothing.
  if (spare_.capacity() < records_.capacity()) spare_.reserve(records_.capacity());
  Run(r);
  return {r.id};
}

void RoutineScheduler::Run(RoutineRecord& r) {
  r.running = true;
  r.wait = RoutineRecord::Wait::None;
  r.handle.resume();
  r.running = false;
  if (r.dead || r.handle.done()) Kill(r);
}

void RoutineScheduler::Kill(RoutineRecord& r) {
  if (!r.dead) {
    r.dead = true;
    ++deadCount_;
  }
  if (r.running) return;  // ends at its next wait
  if (r.handle) {
    r.handle.destroy();
    r.handle = {};
  }
}

RoutineRecord* RoutineScheduler::FindRecord(std::uint64_t id) const {
  for (const auto& r : records_)
    if (r->id == id) return r->dead ? nullptr : r.get();
  return nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  if (RoutineRecord* r = FindRecord(handle.id)) Kill(*r);
}

void RoutineScheduler::StopAll(const Behaviour& owner) {
  for (auto& r : records_)
    if (r->owner == &owner && !r->dead) Kill(*r);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const { return FindRecord(handle.id) != nullptr; }

std::size_t RoutineScheduler::Count() const { return records_.size() - deadCount_; }

long RoutineScheduler::PoolGrowth() { return poolGrowth; }

void RoutineScheduler::ResumeDue(long currentFrame, double time) {
  frame = currentFrame;
  sceneTime = time;
  ++resumeDepth_;
  // Routines started during this phase are appended and wait at least until the next frame.
  const std::size_t n = records_.size();
  for (std::size_t i = 0; i < n; ++i) {
    RoutineRecord& r = *records_[i];
    if (r.dead || r.running || r.waitFrame >= currentFrame) continue;
    const bool due = r.wait == RoutineRecord::Wait::Frame ||
                     (r.wait == RoutineRecord::Wait::Time && time + kTimeSlack >= r.resumeAt);
    if (due) Run(r);
  }
  --resumeDepth_;
  if (resumeDepth_ == 0) Sweep();
}

void RoutineScheduler::Sweep() {
  if (deadCount_ == 0) return;
  std::size_t kept = 0;
  for (auto& r : records_) {
    if (r->dead && !r->running)
      spare_.push_back(std::move(r));
    else
      records_[kept++] = std::move(r);
  }
  records_.resize(kept);
  deadCount_ = 0;
  for (const auto& r : records_)
    if (r->dead) ++deadCount_;
}

}  // namespace engine

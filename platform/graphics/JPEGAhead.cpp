#include "platform/graphics/JPEGAhead.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/graphics/JPEGImage.h"

void TJPEGDecode::Run() {
  std::unique_lock lock(mutex_);
  if (state_ != TState::Waiting) {
    over_.wait(lock, [this] { return state_ == TState::Over; });
    return;
  }
  state_ = TState::Running;
  lock.unlock();
  std::shared_ptr<const TBitmap> pixels;
  std::exception_ptr error;
  try {
    pixels = DecodeJPEG(file_.Data, file_.Size).Bitmap;
  } catch (...) {
    error = std::current_exception();
  }
  lock.lock();
  pixels_ = std::move(pixels);
  error_ = error;
  state_ = TState::Over;
  over_.notify_all();
}

std::shared_ptr<const TBitmap> TJPEGDecode::Pixels() {
  Run();
  // Over: neither is written again.
  if (error_) std::rethrow_exception(error_);
  return pixels_;
}

namespace {

// Used by the GUI thread only; a helper has a list of its own.
class TDecodingAhead {
 public:
  ~TDecodingAhead() { Join(); }

  void Mark(const std::vector<TJPEGFile>& files) { own_.insert(own_.end(), files.begin(), files.end()); }

  bool Own(const unsigned char* data, std::size_t size) const {
    return std::any_of(own_.begin(), own_.end(), [&](const TJPEGFile& f) { return f.Data == data && f.Size == size; });
  }

  std::shared_ptr<TJPEGDecode> Queue(TJPEGFile file) {
    queued_.push_back(std::make_shared<TJPEGDecode>(file));
    return queued_.back();
  }

  void Start() {
    if (queued_.empty() || (helper_.joinable() && !helper_done_)) return;
    Join();
    // The list is kept here, so that the decodes' counts of owners change on this thread alone.
    running_ = std::move(queued_);
    queued_.clear();
    std::vector<TJPEGDecode*> list;
    for (const auto& decode : running_) list.push_back(decode.get());
    helper_done_ = false;
    try {
      helper_ = std::thread([this, list = std::move(list)] {
        for (TJPEGDecode* decode : list) decode->Run();
        helper_done_ = true;
      });
    } catch (const std::system_error&) {
      running_.clear();  // no thread: each is decoded when its pixels are first needed
    }
  }

 private:
  void Join() {
    if (helper_.joinable()) helper_.join();
    running_.clear();
  }

  std::vector<TJPEGFile> own_;
  std::vector<std::shared_ptr<TJPEGDecode>> queued_;
  std::vector<std::shared_ptr<TJPEGDecode>> running_;  // the helper's, until it is joined
  std::thread helper_;
  std::atomic<bool> helper_done_ = false;
};

TDecodingAhead& Ahead() {
  static TDecodingAhead ahead;
  return ahead;
}

}  // namespace

void MarkOwnJPEGs(const std::vector<TJPEGFile>& files) { Ahead().Mark(files); }

bool IsOwnJPEG(const unsigned char* data, std::size_t size) { return Ahead().Own(data, size); }

std::shared_ptr<TJPEGDecode> QueueJPEGDecode(TJPEGFile file) { return Ahead().Queue(file); }

void StartQueuedJPEGs() { Ahead().Start(); }

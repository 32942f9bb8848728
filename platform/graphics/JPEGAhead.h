// The program's own JPEG files, compiled into it, are decoded off the GUI thread. Loading one
// checks its header at once, with the errors a full decode would raise there; its pixels are
// decoded on a helper thread that starts when the GUI thread next waits (most often for the
// window system to show the window that holds the picture), and taken when first needed. Files
// from anywhere else are decoded by the load itself. The helper runs only libjpeg over bytes that
// never change; every component, and everything that reads a picture, stays on the GUI thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/graphics/Graphics.h"

struct TJPEGFile {
  const unsigned char* Data;
  std::size_t Size;
};

// One file's decode, run by whichever thread comes to it first.
class TJPEGDecode {
 public:
  explicit TJPEGDecode(TJPEGFile file) : file_(file) {}
  // The pixels: decodes them here unless the helper has begun, else waits for it to finish.
  // Raises the decode's error, every time it is asked.
  std::shared_ptr<const TBitmap> Pixels();
  // Decodes unless another thread has begun; returns once the decode is over.
  void Run();

 private:
  enum class TState { Waiting, Running, Over };
  const TJPEGFile file_;
  std::mutex mutex_;
  std::condition_variable over_;
  TState state_ = TState::Waiting;
  std::shared_ptr<const TBitmap> pixels_;
  std::exception_ptr error_;
};

// At start-up: these bytes are the program's own files.
void MarkOwnJPEGs(const std::vector<TJPEGFile>& files);
// Whether the bytes are one of the program's own files (the same memory).
bool IsOwnJPEG(const unsigned char* data, std::size_t size);
// A decode of the file, queued for the helper.
std::shared_ptr<TJPEGDecode> QueueJPEGDecode(TJPEGFile file);
// The GUI thread is about to wait: what is queued starts on a helper thread, unless an earlier
// helper is still at work (then it starts at a later wait). Without a thread to spare, each file
// is decoded when its pixels are first needed.
void StartQueuedJPEGs();

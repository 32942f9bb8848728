#include "platform/graphics/JPEGAhead.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>

namespace {

struct TAheadResult {
  TJPEGFile File;
  std::optional<TDecodedJPEG> Decoded;
  std::exception_ptr Error;
};

// While the helper runs it alone touches the results; the GUI thread joins it before reading,
// adding or removing any (also at the process's exit, whatever path leads there).
class TDecodingAhead {
 public:
  ~TDecodingAhead() { Join(); }

  void Start(const std::vector<TJPEGFile>& files) {
    Join();
    const std::size_t first = results_.size();
    for (const TJPEGFile& file : files) results_.push_back(TAheadResult{file, std::nullopt, nullptr});
    try {
      helper_ = std::thread([this, first] {
        for (std::size_t i = first; i < results_.size(); ++i) {
          TAheadResult& result = results_[i];
          try {
            result.Decoded = DecodeJPEG(result.File.Data, result.File.Size);
          } catch (...) {
            result.Error = std::current_exception();
          }
        }
      });
    } catch (const std::system_error&) {
      results_.resize(first);  // no thread: each file is decoded when it is loaded
    }
  }

  std::optional<TDecodedJPEG> Take(const unsigned char* data, std::size_t size) {
    Join();
    auto it = std::find_if(results_.begin(), results_.end(), [&](const TAheadResult& result) {
      return result.File.Data == data && result.File.Size == size;
    });
    if (it == results_.end()) return std::nullopt;
    TAheadResult result = std::move(*it);
    results_.erase(it);
    if (result.Error) std::rethrow_exception(result.Error);
    return std::move(result.Decoded);
  }

 private:
  void Join() {
    if (helper_.joinable()) helper_.join();
  }

  std::vector<TAheadResult> results_;
  std::thread helper_;
};

TDecodingAhead& Ahead() {
  static TDecodingAhead ahead;
  return ahead;
}

}  // namespace

void DecodeJPEGsAhead(const std::vector<TJPEGFile>& files) { Ahead().Start(files); }

std::optional<TDecodedJPEG> TakeJPEGDecodedAhead(const unsigned char* data, std::size_t size) {
  return Ahead().Take(data, size);
}

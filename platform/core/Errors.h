// The one small hierarchy of errors that a user can cause: each carries a precise message.
#pragma once

#include <stdexcept>
#include <string>

class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

class EConvertError : public Exception { using Exception::Exception; };
class EInvalidOperation : public Exception { using Exception::Exception; };
class EOutOfResources : public Exception { using Exception::Exception; };
class EInvalidGraphic : public Exception { using Exception::Exception; };
class EJPEGError : public EInvalidGraphic { using EInvalidGraphic::EInvalidGraphic; };
class EStringListError : public Exception { using Exception::Exception; };
class EComponentError : public Exception { using Exception::Exception; };

// A malformed layout: names the file, the line and, where there is one, the property.
class ELayoutError : public Exception {
 public:
  ELayoutError(const std::string& file, int line, const std::string& property, const std::string& detail);
  const std::string& File() const { return file_; }
  int Line() const { return line_; }
  const std::string& Property() const { return property_; }
  const std::string& Detail() const { return detail_; }

 private:
  std::string file_;
  int line_;
  std::string property_;
  std::string detail_;
};

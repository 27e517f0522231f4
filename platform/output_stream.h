// Byte streams the output channels write to: a standard handle, a file the
// program creates, or memory (tests). A short or failing write throws.
#pragma once

#include <string>
#include <string_view>

#include "platform/system_handle.h"

namespace kavelo {

class OutputStream {
 public:
  virtual ~OutputStream() = default;
  // Writes every byte or throws Exceptie with the system's message.
  virtual void Write(std::string_view bytes) = 0;
};

// Writes to a handle it does not own (standard output or error).
class HandleOutputStream : public OutputStream {
 public:
  explicit HandleOutputStream(ManerSistem maner) : maner_(maner) {}
  void Write(std::string_view bytes) override;

 private:
  ManerSistem maner_;
};

// A file the stream creates, or empties when it exists, and writes; it owns
// the file's handle and closes it.
class FileOutputStream : public OutputStream {
 public:
  // Throws Exceptie with the system's message when the file cannot be created.
  explicit FileOutputStream(const std::u16string& nume);
  ~FileOutputStream() override;
  FileOutputStream(const FileOutputStream&) = delete;
  FileOutputStream& operator=(const FileOutputStream&) = delete;
  void Write(std::string_view bytes) override;

 private:
  ManerSistem maner_ = -1;
};

class MemoryOutputStream : public OutputStream {
 public:
  void Write(std::string_view bytes) override { data_.append(bytes); }
  const std::string& Data() const { return data_; }

 private:
  std::string data_;
};

}  // namespace kavelo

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
  // Ends the writing: a stream that holds a file closes it, and throws
  // Exceptie with the system's message when the system reports then that
  // what was written could not be kept. Nothing is written after it.
  virtual void Inchide() {}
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
// the file's handle and closes it. A device (a null or a full one) is written
// as it is.
class FileOutputStream : public OutputStream {
 public:
  // Throws Exceptie with the system's message when the file cannot be
  // created, and with TextNuEsteFisierObisnuit when the name leads to a pipe,
  // a socket or anything else that is neither a regular file nor a device:
  // opening never waits for a reader.
  explicit FileOutputStream(const std::u16string& nume);
  ~FileOutputStream() override;
  FileOutputStream(const FileOutputStream&) = delete;
  FileOutputStream& operator=(const FileOutputStream&) = delete;
  void Write(std::string_view bytes) override;
  void Inchide() override;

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

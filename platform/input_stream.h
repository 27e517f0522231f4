// Byte streams the XML reader reads: a file, or memory (tests, embedded data).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/system_handle.h"

namespace kavelo {

// What tells one state of a stream's bytes from another: their number and,
// for a file, the time it was last written. Two different ones mean the bytes
// changed between them.
struct AmprentaFlux {
  std::uint64_t Marime = 0;
  std::int64_t Scris = 0;  // the last write, in the system's own units; 0 for memory
  bool operator==(const AmprentaFlux&) const = default;
};

class InputStream {
 public:
  virtual ~InputStream() = default;
  // Reads up to n bytes; returns how many were read, 0 at the end. Throws
  // Exceptie with the system's message when the read fails.
  virtual size_t Read(char* buf, size_t n) = 0;
  // Back to the first byte.
  virtual void Rewind() = 0;
  // Bytes read so far, and the whole size (for progress).
  virtual std::uint64_t Pozitie() const = 0;
  virtual std::uint64_t Marime() const = 0;
  // The stream's state now, asked again at every call.
  virtual AmprentaFlux Amprenta() const { return {Marime(), 0}; }
  // A stream of the same bytes from the given position on, with a position
  // of its own, for a reader on another thread; it must not outlive this
  // one. Null when this stream has no such second reader.
  virtual std::unique_ptr<InputStream> DeschideDeLa(std::uint64_t) const { return nullptr; }
};

// A regular file opened for reading; owns its handle.
class FileInputStream : public InputStream {
 public:
  // Throws Exceptie with the system's message when the file cannot be opened,
  // and with TextNuEsteFisierObisnuit when the name leads to anything but a
  // regular file (a pipe, a device): opening never waits for a writer.
  explicit FileInputStream(const std::u16string& nume);
  ~FileInputStream() override;
  FileInputStream(const FileInputStream&) = delete;
  FileInputStream& operator=(const FileInputStream&) = delete;
  size_t Read(char* buf, size_t n) override;
  void Rewind() override;
  std::uint64_t Pozitie() const override { return pozitie_; }
  std::uint64_t Marime() const override;
  AmprentaFlux Amprenta() const override;
  std::unique_ptr<InputStream> DeschideDeLa(std::uint64_t pozitie) const override;

 private:
  ManerSistem maner_ = -1;
  std::uint64_t pozitie_ = 0;
  mutable std::int64_t marime_ = -1;  // read once
};

class MemoryInputStream : public InputStream {
 public:
  explicit MemoryInputStream(std::string data) : data_(std::move(data)) {}
  size_t Read(char* buf, size_t n) override;
  void Rewind() override { pos_ = 0; }
  std::uint64_t Pozitie() const override { return pos_; }
  std::uint64_t Marime() const override { return data_.size(); }
  std::unique_ptr<InputStream> DeschideDeLa(std::uint64_t pozitie) const override;

 private:
  std::string data_;
  size_t pos_ = 0;
};

}  // namespace kavelo

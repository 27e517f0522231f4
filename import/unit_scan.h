// A quick look at the children of the root, without the XML parser: from a
// line between two children of the root to the end of the file, it finds
// each child's start tag, where it is and its attributes, skipping the rest
// of the markup by its delimiters. It does not check the file: a file it
// reads may still have an error the parser would find. What it cannot read
// for sure (text or a CDATA section in the root, a document type, namespace
// prefixes or declarations on a child of the root, an entity other than the
// five of XML, elements deeper than the reader takes, a piece of markup
// longer than a few megabytes, no end of the root) it does not guess: it
// gives up, and the parser reads the file instead.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "import/xml_reader.h"
#include "platform/input_stream.h"

namespace kavelo {

struct TFerXmlSfarsitScanare {
  std::int32_t Linie = 0;  // of the root's end tag
  std::int32_t Coloana = 0;
  std::int32_t Linii = 0;  // the line where the look ended
};

// Reads the stream from its position on, the start of line number linie of
// the file, inside the root and between two of its children. Each child of
// the root comes to the callback with its name, position (line, and column
// from 1 in characters, as the parser counts them) and those of its
// attributes whose names are kept (ignoring ASCII case), in their order,
// values as the parser gives them. True when it read to the end of the file, the
// root closed and nothing after it but blanks, comments and processing
// instructions; false when it gave up (the callback's exceptions pass on).
// With a limit, it reads that many bytes and is true when they end between
// two children of the root, the root still open.
bool ScaneazaUnitati(InputStream& flux, std::int32_t linie, const std::vector<std::string>& pastrate,
                     const std::function<void(TFerXmlNod&)>& unitate, TFerXmlSfarsitScanare& sfarsit,
                     std::uint64_t limita = 0);

// The work of the quick looks of this process so far, a measure for the
// tests that does not depend on the time: the bytes they examined (a byte
// looked at twice counts twice), and the times the parser read again what a
// look had read (the look gave up, or the parser read the units otherwise).
struct TFerXmlLucruScanare {
  std::uint64_t Cercetati = 0;
  std::uint64_t Reluari = 0;
};
TFerXmlLucruScanare LucruScanare();
void NumaraReluareScanare();

// Whether a check lists the units by a quick look (it does unless a build for
// the tests turns it off, to compare with the parser's own first pass).
void PermiteScanare(bool da);
bool ScanarePermisa();

}  // namespace kavelo

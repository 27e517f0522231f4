#include "import/xml_reader.h"

#include <expat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <exception>
#include <type_traits>

#include "platform/ascii.h"
#include "platform/code_pages.h"
#include "platform/exception.h"
#include "platform/utf.h"

namespace kavelo {

bool TFerXmlNod::Atribut(std::u16string_view nume, std::u16string& valoare) const {
  for (const auto& [n, v] : Atribute)
    if (n == nume) {
      valoare = v;
      return true;
    }
  valoare.clear();
  return false;
}

namespace {

constexpr char kSeparator = '\x01';  // between URI, local name and prefix; never in a document
constexpr std::string_view kXsi = "http://www.w3.org/2001/XMLSchema-instance";
constexpr size_t kBucata = 64 * 1024;
constexpr size_t kMaxNumeInCache = 4096;
constexpr size_t kMaxAtributeLibere = 4096;
constexpr std::uint32_t kNumeNepastrat = UINT32_MAX;  // a name beyond kMaxNumeInCache, in FNumeTemporar
constexpr size_t kMaxAtributeUrmarite = 32;

bool EsteAlb(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

std::uint64_t Amesteca(std::uint64_t h) {
  h *= 0x9E3779B97F4A7C15ULL;
  return h ^ (h >> 32);
}

std::uint64_t Cuvant8(const char* s) {
  std::uint64_t c;
  std::memcpy(&c, s, sizeof c);
  return c;
}

std::uint32_t Cuvant4(const char* s) {
  std::uint32_t c;
  std::memcpy(&c, s, sizeof c);
  return c;
}

// A hash of a name's n bytes, read eight at a time: names are short, and this
// costs a few instructions for most of them.
[[gnu::always_inline]] inline std::uint64_t HashNume(const char* s, size_t n) {
  std::uint64_t h = n;
  if (n >= 8) {
    for (size_t i = 0; i + 8 < n; i += 8) h = Amesteca(h ^ Cuvant8(s + i));
    return Amesteca(h ^ Cuvant8(s + n - 8));
  }
  if (n >= 4) return Amesteca(h ^ (static_cast<std::uint64_t>(Cuvant4(s)) << 32) ^ Cuvant4(s + n - 4));
  if (n > 0)
    h ^= static_cast<std::uint64_t>(static_cast<unsigned char>(s[0])) << 8 |
         static_cast<std::uint64_t>(static_cast<unsigned char>(s[n / 2])) << 16 |
         static_cast<std::uint64_t>(static_cast<unsigned char>(s[n - 1])) << 24;
  return Amesteca(h);
}

// Whether the n bytes at a and at b are the same, read as the hash reads them.
[[gnu::always_inline]] inline bool OctetiEgali(const char* a, const char* b, size_t n) {
  if (n >= 8) {
    for (size_t i = 0; i + 8 < n; i += 8)
      if (Cuvant8(a + i) != Cuvant8(b + i)) return false;
    return Cuvant8(a + n - 8) == Cuvant8(b + n - 8);
  }
  if (n >= 4) return Cuvant4(a) == Cuvant4(b) && Cuvant4(a + n - 4) == Cuvant4(b + n - 4);
  for (size_t i = 0; i < n; ++i)
    if (a[i] != b[i]) return false;
  return true;
}

// Sets text to valoare; most often a reused node holds it already.
[[gnu::always_inline]] inline void Seteaza(std::u16string& text, const std::u16string& valoare) {
  if (text.size() == valoare.size() && OctetiEgali(reinterpret_cast<const char*>(text.data()),
                                                   reinterpret_cast<const char*>(valoare.data()),
                                                   valoare.size() * sizeof(char16_t)))
    return;
  text = valoare;
}

struct NumeCalificat {
  std::u16string Nume;
  bool swXsi = false;  // a prefixed name in the schema-instance namespace
};

// A name as the parser gives it, and what the reader makes of it.
struct IntrareNume {
  std::string Brut;
  std::uint64_t Hash = 0;
  NumeCalificat Nume;
  // For an element's name: the names of its first attributes the last time,
  // by place. Elements of a name most often have the same ones, and a name
  // checked against the one expected there needs no search.
  std::vector<std::uint32_t> Atribute;
};

// Sets text to the UTF-16 form of the UTF-8 bytes before the NUL at the end
// of s. Its ASCII bytes are written over the text's own units while it has
// them: a reused node's value most often has about the length of the new one.
[[gnu::always_inline]] inline void SeteazaDinUtf8(std::u16string& text, const char* s) {
  const size_t vechi = text.size();
  char16_t* d = text.data();
  size_t i = 0;
  for (; i < vechi; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == 0 || c >= 0x80) break;
    d[i] = c;
  }
  if (i == vechi) {
    for (;; ++i) {
      const auto c = static_cast<unsigned char>(s[i]);
      if (c == 0) return;
      if (c >= 0x80) break;
      text.push_back(static_cast<char16_t>(c));
    }
  } else {
    text.resize(i);
    if (s[i] == 0) return;
  }
  AdaugaUtf16DinUtf8(text, std::string_view(s + i));
}

// The state of one parse. Every expat callback enters through a static
// function that never lets an exception escape into the parser's C frames:
// the work runs under a guard, and a stop, an error or an exception stops
// the parser and is dealt with once XML_Parse has returned.
class TFerXmlSax {
 public:
  TFerXmlSax(const TFerXmlProcUnitate& proc, bool swFaraCopii) : FProc(proc), swFaraCopii(swFaraCopii) {}
  TFerXmlSax(const TFerXmlProcUnitate& proc, TFerXmlPredare& predare)
      : FProc(proc), swFaraCopii(false), FPredare(&predare) {}
  TFerXmlSax(const TFerXmlProcUnitate& proc, TFerXmlRest& rest)
      : FProc(proc), swFaraCopii(true), FRest(rest.Pozitie() > 0 ? &rest : nullptr) {
    if (FRest != nullptr) FPozitieRest = rest.Pozitie();
  }
  TFerXmlSax(const TFerXmlSax&) = delete;
  TFerXmlSax& operator=(const TFerXmlSax&) = delete;
  ~TFerXmlSax() {
    if (FParser != nullptr) XML_ParserFree(FParser);
  }

  bool Ruleaza(InputStream& stream, TFerXmlProblema& problema);

 private:
  // expat entry points
  static void OnStart(void* d, const XML_Char* nume, const XML_Char** atribute);
  static void OnEnd(void* d, const XML_Char* nume);
  static void OnCharacters(void* d, const XML_Char* s, int n);
  static void OnCdataStart(void* d);
  static void OnCdataEnd(void* d);
  static void OnComment(void* d, const XML_Char*);
  static void OnProcessingInstruction(void* d, const XML_Char*, const XML_Char*);
  static void OnDoctype(void* d, const XML_Char*, const XML_Char*, const XML_Char*, int);
  static void OnXmlDecl(void* d, const XML_Char*, const XML_Char* encoding, int);
  static void OnDefault(void* d, const XML_Char*, int);
  static int OnUnknownEncoding(void* d, const XML_Char* nume, XML_Encoding* info);

  template <typename F>
  void Pazit(F&& lucru);
  bool Oprit() const { return swOprit || FExceptie || swEroare; }
  bool Utf8() const {
    return swInceputAscii && !swUtf16 && FCodPagina == nullptr &&
           (FCodificareDeclarata.empty() || EgalFaraCaz(FCodificareDeclarata, u"UTF-8"));
  }
  bool Opreste();
  [[gnu::always_inline]] inline void Masoara();
  bool VerificaMarcajDeschis();
  void Eroare(std::u16string mesaj, std::int32_t linie, std::int32_t coloana);
  void EroareExpat();
  void VerificaMarcaSiDeclaratia();
  void PozitieCodificare(std::int32_t& linie, std::int32_t& coloana) const;
  std::u16string RafinareCaracterInvalid() const;

  void Start(const XML_Char* nume, const XML_Char** atribute);
  void End();
  void Caractere(const XML_Char* s, int n);
  void CdataStart();
  void CdataEnd();
  void TerminaText();
  std::u16string_view Text16(const XML_Char* s, int n);

  // A name's index in FNume, or kNumeNepastrat.
  std::uint32_t Nume(const XML_Char* brut, size_t lungime);
  std::uint32_t NumeNou(std::string_view s, std::uint64_t hash);
  // The name of the attribute at place loc of an element of the given name.
  std::uint32_t NumeAtribut(std::uint32_t element, size_t loc, const XML_Char* brut);
  const NumeCalificat& NumeLa(std::uint32_t index) const {
    return index == kNumeNepastrat ? FNumeTemporar : FNume[index].Nume;
  }
  std::int32_t LinieCurenta() const { return static_cast<std::int32_t>(XML_GetCurrentLineNumber(FParser)); }
  std::int32_t ColoanaCurenta() const {
    return Coloana(XML_GetCurrentLineNumber(FParser), XML_GetCurrentColumnNumber(FParser));
  }
  // Both, asking the parser for the line once.
  void PozitieCurenta(std::int32_t& linie, std::int32_t& coloana) const {
    const XML_Size l = XML_GetCurrentLineNumber(FParser);
    linie = static_cast<std::int32_t>(l);
    coloana = Coloana(l, XML_GetCurrentColumnNumber(FParser));
  }
  // Columns from 1. The parser counts a byte order mark as a character of
  // the first line; a reader of the file does not see it.
  std::int32_t Coloana(XML_Size linie, XML_Size coloana) const {
    return static_cast<std::int32_t>(coloana) + (linie == 1 && swBom ? 0 : 1);
  }
  TFerXmlNod* Varf() { return FStiva.back(); }
  // An element inside a unit that a reader without children skips.
  bool Sarit() const { return swFaraCopii && FAdancime >= 3; }

  // Nodes come from a pool that keeps the nodes of the units already handed
  // over, with their strings and vectors, so that reading a unit allocates
  // nothing once units of its size have been read.
  std::unique_ptr<TFerXmlNod> NodNou();
  void Recicleaza(std::unique_ptr<TFerXmlNod> nod);

  const TFerXmlProcUnitate& FProc;
  const bool swFaraCopii;
  TFerXmlPredare* const FPredare = nullptr;       // takes the units whole, when set
  TFerXmlRest* FRest = nullptr;                    // may read the bytes from FPozitieRest on, when set
  std::uint64_t FPozitieRest = 0;
  std::uint64_t FLinii = 0;  // line breaks read, while FRest is set
  bool swDupaCR = false;
  std::vector<std::unique_ptr<TFerXmlNod>> FFolosite;  // units given back, to reuse
  std::vector<std::unique_ptr<TFerXmlNod>> FNoduriLibere;
  std::vector<std::pair<std::u16string, std::u16string>> FAtributeLibere;
  XML_Parser FParser = nullptr;

  std::unique_ptr<TFerXmlNod> FUnitate;  // the open unit; owns every deeper open node
  std::vector<TFerXmlNod*> FStiva;       // open elements at depth 2 and deeper, innermost last
  std::int32_t FAdancime = 0;
  std::int32_t FOrdin = 0;
  std::u16string FNumeRadacina;

  bool swInCDATA = false;
  bool swUmpleCDATA = false;
  bool swTextRadacina = false;
  std::u16string FTextRadacina;
  std::int32_t FTextRadacinaLinie = 0;
  std::int32_t FTextRadacinaColoana = 0;

  // Character data is gathered between two other events, so that a text
  // the parser delivers in several pieces is seen as one.
  bool swTextDeschis = false;
  bool swTextNevid = false;
  std::array<char16_t, kMaxText> FTextBucata;  // its first FTextLungime units, at most kMaxText
  size_t FTextLungime = 0;
  std::int32_t FTextLinie = 0;
  std::int32_t FTextColoana = 0;  // of its first non-blank character, once seen

  bool swOprit = false;
  std::exception_ptr FExceptie;
  bool swEroare = false;
  std::int32_t FEroareLinie = 0;
  std::int32_t FEroareColoana = 0;
  std::u16string FEroareMesaj;

  std::u16string FCodificareDeclarata;  // from the XML declaration
  bool swUtf16 = false;                 // the document starts with a UTF-16 byte order mark
  bool swUtf16Be = false;               // a big-endian one
  bool swBom = false;                   // the document starts with a byte order mark
  bool swInceputAscii = false;          // its first bytes are not those of a 16-bit encoding
  const CodPagina* FCodPagina = nullptr;
  std::u16string FCodificareNecunoscuta;

  // Bytes given to the parser, and the end of the last event's markup in
  // them: what lies between is a piece of markup the parser has not finished.
  std::uint64_t FCitit = 0;
  std::uint64_t FSfarsitEveniment = 0;

  // The names met, at most kMaxNumeInCache, found by their hash in
  // FSloturi: open addressing, the index in FNume plus one, 0 when free.
  std::vector<IntrareNume> FNume;
  std::vector<std::uint32_t> FSloturi;
  NumeCalificat FNumeTemporar;
  std::u16string FScratch;
};

template <typename F>
void TFerXmlSax::Pazit(F&& lucru) {
  if (Oprit()) return;
  Masoara();
  if (Oprit()) return;
  try {
    lucru();
  } catch (const EFerXmlOprire&) {
    swOprit = true;
  } catch (const EFerXmlAbandon&) {
  } catch (...) {
    if (!FExceptie) FExceptie = std::current_exception();
  }
  if (Oprit()) XML_StopParser(FParser, XML_FALSE);
}

void TFerXmlSax::Eroare(std::u16string mesaj, std::int32_t linie, std::int32_t coloana) {
  if (Oprit()) return;
  swEroare = true;
  FEroareMesaj = std::u16string(TaieBlancuri(mesaj));
  if (linie > 0 && coloana <= 0) coloana = 1;
  FEroareLinie = linie;
  FEroareColoana = coloana;
  XML_StopParser(FParser, XML_FALSE);
}

// Called at every event: notes where the event's markup ends, and refuses
// markup longer than kMaxMarcaj.
void TFerXmlSax::Masoara() {
  const XML_Index inceput = XML_GetCurrentByteIndex(FParser);
  const int marime = XML_GetCurrentByteCount(FParser);
  if (inceput == -1 && marime == 0) return;  // no position for this event
  // The parser's byte index may be narrower than the file's size (it wraps
  // on some systems); what follows the event in the bytes given is small,
  // so it is taken modulo the index's width.
  using Index = std::make_unsigned_t<XML_Index>;
  const Index dupa = static_cast<Index>(static_cast<Index>(FCitit) - static_cast<Index>(inceput) -
                                        static_cast<Index>(marime));
  FSfarsitEveniment = FCitit - dupa;
  if (static_cast<std::uint64_t>(marime) > kMaxMarcaj)
    Eroare(std::u16string(kMesajMarcajPreaMare), LinieCurenta(), ColoanaCurenta());
}

// After a chunk: when more than kMaxMarcaj bytes are held since the last
// event, the parser may only have put off parsing the markup again (it waits
// for much more input before it does). It parses what it holds now; if the
// markup is still unfinished, it is longer than kMaxMarcaj. False when the
// parse ends here.
bool TFerXmlSax::VerificaMarcajDeschis() {
  if (FCitit - FSfarsitEveniment <= kMaxMarcaj) return true;
  XML_SetReparseDeferralEnabled(FParser, XML_FALSE);
  const XML_Status stare = XML_ParseBuffer(FParser, 0, XML_FALSE);
  XML_SetReparseDeferralEnabled(FParser, XML_TRUE);
  if (stare != XML_STATUS_OK) {
    if (!Oprit()) EroareExpat();
    return false;
  }
  if (Oprit()) return false;
  if (FCitit - FSfarsitEveniment <= kMaxMarcaj) return true;
  // The parser stands at the start of the unfinished markup.
  Eroare(std::u16string(kMesajMarcajPreaMare), LinieCurenta(), ColoanaCurenta());
  return false;
}

void TFerXmlSax::EroareExpat() {
  const XML_Error cod = XML_GetErrorCode(FParser);
  std::u16string mesaj = Utf16DinUtf8(XML_ErrorString(cod));
  if (cod == XML_ERROR_UNKNOWN_ENCODING && !FCodificareNecunoscuta.empty())
    mesaj = u"the encoding \"" + FCodificareNecunoscuta + u"\" is not supported";
  else if (cod == XML_ERROR_INVALID_TOKEN || cod == XML_ERROR_PARTIAL_CHAR)
    if (std::u16string rafinat = RafinareCaracterInvalid(); !rafinat.empty()) mesaj = std::move(rafinat);
  const auto linie = static_cast<std::int32_t>(XML_GetErrorLineNumber(FParser));
  const auto coloana = Coloana(XML_GetErrorLineNumber(FParser), XML_GetErrorColumnNumber(FParser));
  Eroare(std::move(mesaj), linie, coloana);
}

// When the parser stopped at bytes that are not valid in the document's
// encoding, says so and names the encoding and the byte: the usual cause is
// a file saved in a code page without an encoding declaration.
std::u16string TFerXmlSax::RafinareCaracterInvalid() const {
  if (swUtf16) return std::u16string();
  int offset = 0, marime = 0;
  const char* context = XML_GetInputContext(FParser, &offset, &marime);
  if (context == nullptr || offset < 0 || offset >= marime) return std::u16string();
  const auto* p = reinterpret_cast<const unsigned char*>(context) + offset;
  const size_t rest = static_cast<size_t>(marime - offset);
  bool invalid;
  std::u16string codificare;
  if (FCodPagina != nullptr) {
    invalid = FCodPagina->Caracter(*p) < 0;
    codificare = FCodPagina->Nume;
  } else if (FCodificareDeclarata.empty() || EgalFaraCaz(FCodificareDeclarata, u"UTF-8")) {
    invalid = LungimeSecventaUtf8(std::string_view(reinterpret_cast<const char*>(p), rest)) == 0;
    codificare = u"UTF-8";
  } else if (EgalFaraCaz(FCodificareDeclarata, u"US-ASCII")) {
    invalid = *p >= 0x80;
    codificare = u"US-ASCII";
  } else {
    return std::u16string();
  }
  if (!invalid) return std::u16string();
  static constexpr char16_t kHex[] = u"0123456789ABCDEF";
  std::u16string octet = u"0x";
  octet += kHex[*p >> 4];
  octet += kHex[*p & 15];
  return u"invalid character for the encoding " + codificare + u" (byte " + octet + u")";
}

inline std::uint32_t TFerXmlSax::Nume(const XML_Char* brut, size_t lungime) {
  const std::uint64_t hash = HashNume(brut, lungime);
  const size_t masca = FSloturi.size() - 1;
  if (!FSloturi.empty())
    for (size_t slot = hash & masca; FSloturi[slot] != 0; slot = (slot + 1) & masca) {
      const IntrareNume& intrare = FNume[FSloturi[slot] - 1];
      if (intrare.Hash == hash && intrare.Brut.size() == lungime && OctetiEgali(intrare.Brut.data(), brut, lungime))
        return FSloturi[slot] - 1;
    }
  return NumeNou(std::string_view(brut, lungime), hash);
}

inline std::uint32_t TFerXmlSax::NumeAtribut(std::uint32_t element, size_t loc, const XML_Char* brut) {
  const size_t lungime = std::strlen(brut);
  if (element == kNumeNepastrat) return Nume(brut, lungime);
  const std::vector<std::uint32_t>& asteptate = FNume[element].Atribute;
  if (loc < asteptate.size()) {
    const IntrareNume& intrare = FNume[asteptate[loc]];
    if (intrare.Brut.size() == lungime && OctetiEgali(intrare.Brut.data(), brut, lungime)) return asteptate[loc];
  }
  const std::uint32_t index = Nume(brut, lungime);
  if (index != kNumeNepastrat) {
    std::vector<std::uint32_t>& atribute = FNume[element].Atribute;  // FNume may have grown
    if (loc < atribute.size())
      atribute[loc] = index;
    else if (loc == atribute.size() && loc < kMaxAtributeUrmarite)
      atribute.push_back(index);
  }
  return index;
}

// A name not met before: made and, while there is room, kept.
[[gnu::noinline]] std::uint32_t TFerXmlSax::NumeNou(std::string_view s, std::uint64_t hash) {
  NumeCalificat n;
  const size_t p1 = s.find(kSeparator);
  if (p1 == std::string_view::npos) {
    n.Nume = Utf16DinUtf8(s);
  } else {
    const std::string_view uri = s.substr(0, p1);
    const std::string_view rest = s.substr(p1 + 1);
    const size_t p2 = rest.find(kSeparator);
    const std::string_view local = rest.substr(0, p2);
    if (p2 != std::string_view::npos) {
      n.Nume = Utf16DinUtf8(rest.substr(p2 + 1));
      n.Nume += u':';
      n.swXsi = uri == kXsi;
    }
    n.Nume += Utf16DinUtf8(local);
  }
  if (FNume.size() >= kMaxNumeInCache) {
    FNumeTemporar = std::move(n);
    return kNumeNepastrat;
  }
  // At most half the slots are taken, so that a search ends soon.
  if (2 * (FNume.size() + 1) > FSloturi.size()) {
    std::vector<std::uint32_t> sloturi(FSloturi.empty() ? 64 : 2 * FSloturi.size(), 0);
    const size_t m = sloturi.size() - 1;
    for (size_t i = 0; i < FNume.size(); ++i) {
      size_t j = FNume[i].Hash & m;
      while (sloturi[j] != 0) j = (j + 1) & m;
      sloturi[j] = static_cast<std::uint32_t>(i + 1);
    }
    FSloturi = std::move(sloturi);
  }
  const size_t masca = FSloturi.size() - 1;
  size_t slot = hash & masca;
  while (FSloturi[slot] != 0) slot = (slot + 1) & masca;
  FNume.push_back(IntrareNume{std::string(s), hash, std::move(n), {}});
  FSloturi[slot] = static_cast<std::uint32_t>(FNume.size());
  return static_cast<std::uint32_t>(FNume.size() - 1);
}

std::unique_ptr<TFerXmlNod> TFerXmlSax::NodNou() {
  if (FNoduriLibere.empty()) return std::make_unique<TFerXmlNod>();
  std::unique_ptr<TFerXmlNod> nod = std::move(FNoduriLibere.back());
  FNoduriLibere.pop_back();
  return nod;
}

void TFerXmlSax::Recicleaza(std::unique_ptr<TFerXmlNod> nod) {
  // Last child first: the pool gives the nodes back in the order they were
  // read, so that a unit like the one before gets the same nodes in the same
  // places, with the same names and attribute names already in them.
  for (auto copil = nod->Copii.rbegin(); copil != nod->Copii.rend(); ++copil) Recicleaza(std::move(*copil));
  nod->Copii.clear();
  // The node keeps its attributes, whose strings the next element it holds
  // takes over (Start). An element with very many attributes leaves only a
  // usual number behind.
  if (nod->Atribute.capacity() > kMaxAtributeLibere) {
    for (auto& atribut : nod->Atribute) {
      if (FAtributeLibere.size() >= kMaxAtributeLibere) break;
      FAtributeLibere.push_back(std::move(atribut));
    }
    std::vector<std::pair<std::u16string, std::u16string>>().swap(nod->Atribute);
  }
  nod->swText = false;
  if (!nod->Text.empty()) nod->Text.clear();
  FNoduriLibere.push_back(std::move(nod));
}

void TFerXmlSax::TerminaText() {
  if (!swTextDeschis) return;
  swTextDeschis = false;
  if (!swTextNevid) return;
  if (FAdancime == 1) {
    if (!swTextRadacina) {
      swTextRadacina = true;
      FTextRadacinaLinie = FTextLinie;
      FTextRadacinaColoana = FTextColoana;
    }
    if (FTextRadacina.empty()) FTextRadacina.assign(FTextBucata.data(), FTextLungime);
  } else if (FAdancime >= 2) {
    TFerXmlNod* nod = Varf();
    nod->swText = true;
    if (nod->Text.empty()) nod->Text.assign(FTextBucata.data(), FTextLungime);
  }
}

void TFerXmlSax::Start(const XML_Char* nume, const XML_Char** atribute) {
  TerminaText();
  ++FAdancime;
  std::int32_t linie = 0, coloana = 0;
  if (FAdancime > kAdancimeMaxima) {
    PozitieCurenta(linie, coloana);
    Eroare(u"the elements are nested deeper than 32 levels", linie, coloana);
    return;
  }
  if (Sarit()) return;
  PozitieCurenta(linie, coloana);
  auto nod = FAdancime >= 2 ? NodNou() : std::make_unique<TFerXmlNod>();
  const std::uint32_t element = Nume(nume, std::strlen(nume));
  Seteaza(nod->Nume, NumeLa(element).Nume);
  nod->Linie = linie;
  nod->Coloana = coloana;
  // A reused node's attributes are overwritten in place, their strings kept;
  // more come from the free list, and those left over go back to it.
  auto& atributeNod = nod->Atribute;
  size_t puse = 0, loc = 0;
  for (const XML_Char** a = atribute; *a != nullptr; a += 2, ++loc) {
    const NumeCalificat& n = NumeLa(NumeAtribut(element, loc, a[0]));
    if (n.swXsi) continue;
    if (puse == atributeNod.size()) {
      if (atributeNod.size() == atributeNod.capacity()) {
        size_t nrAtribute = atributeNod.size();
        for (const XML_Char** b = a; *b != nullptr; b += 2) ++nrAtribute;
        atributeNod.reserve(nrAtribute);
      }
      if (FAtributeLibere.empty()) {
        atributeNod.emplace_back();
      } else {
        atributeNod.push_back(std::move(FAtributeLibere.back()));
        FAtributeLibere.pop_back();
      }
    }
    auto& [numeAtribut, valoare] = atributeNod[puse++];
    Seteaza(numeAtribut, n.Nume);
    SeteazaDinUtf8(valoare, a[1]);
  }
  if (puse < atributeNod.size()) {
    for (size_t i = puse; i < atributeNod.size() && FAtributeLibere.size() < kMaxAtributeLibere; ++i)
      FAtributeLibere.push_back(std::move(atributeNod[i]));
    atributeNod.erase(atributeNod.begin() + static_cast<std::ptrdiff_t>(puse), atributeNod.end());
  }
  if (FAdancime == 1) {
    FNumeRadacina = nod->Nume;
    if (FProc) FProc(*nod, 0);
    if (FRest != nullptr && Utf8()) {
      int offset = 0, marime = 0;
      const char* context = XML_GetInputContext(FParser, &offset, &marime);
      const int lungime = XML_GetCurrentByteCount(FParser);
      if (context != nullptr && offset >= 0 && lungime > 0 && offset <= marime - lungime)
        FRest->Radacina(std::string_view(context + offset, static_cast<size_t>(lungime)));
    }
    return;
  }
  TFerXmlNod* brut = nod.get();
  if (FAdancime == 2) {
    ++FOrdin;
    FUnitate = std::move(nod);
  } else {
    Varf()->Copii.push_back(std::move(nod));
  }
  FStiva.push_back(brut);
}

void TFerXmlSax::End() {
  TerminaText();
  if (Sarit()) {
    --FAdancime;
    return;
  }
  if (FAdancime >= 2) {
    FStiva.pop_back();
    if (FAdancime == 2) {
      std::unique_ptr<TFerXmlNod> unitate = std::move(FUnitate);
      --FAdancime;  // the unit is closed, whatever the callback does
      if (FPredare != nullptr) {
        FPredare->Preda(std::move(unitate), FOrdin, FFolosite);
        for (auto& folosita : FFolosite) Recicleaza(std::move(folosita));
        FFolosite.clear();
        return;
      }
      if (FProc) FProc(*unitate, FOrdin);
      Recicleaza(std::move(unitate));
      return;
    }
  } else if (FAdancime == 1 && FProc) {
    TFerXmlNod sfarsit;
    sfarsit.Nume = FNumeRadacina;
    sfarsit.swText = swTextRadacina;
    sfarsit.Text = FTextRadacina;
    sfarsit.Linie = swTextRadacina ? FTextRadacinaLinie : LinieCurenta();
    sfarsit.Coloana = swTextRadacina ? FTextRadacinaColoana : ColoanaCurenta();
    --FAdancime;
    FProc(sfarsit, -1);
    return;
  }
  --FAdancime;
}

void TFerXmlSax::Caractere(const XML_Char* s, int n) {
  if (Sarit()) return;
  if (swInCDATA) {
    if (!swUmpleCDATA) return;
    std::u16string& tinta = FAdancime == 1 ? FTextRadacina : Varf()->Text;
    if (tinta.size() >= kMaxText) return;
    tinta.append(Text16(s, n).substr(0, kMaxText - tinta.size()));
    return;
  }
  if (!swTextDeschis) {
    swTextDeschis = true;
    swTextNevid = false;
    FTextLungime = 0;
    PozitieCurenta(FTextLinie, FTextColoana);
  }
  if (swTextNevid && FTextLungime >= kMaxText) return;  // nothing more is kept of this text
  // The line breaks and indentation between elements are ASCII: their UTF-16
  // form is their bytes, taken as they are, up to the first other byte.
  const auto lungime = static_cast<size_t>(n);
  size_t i = 0;
  for (; i < lungime && !swTextNevid; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) break;
    if (FTextLungime < kMaxText) FTextBucata[FTextLungime++] = c;
    if (!EsteAlb(c)) {
      swTextNevid = true;
    } else if (c == '\n') {
      ++FTextLinie;
      FTextColoana = 1;
    } else {
      ++FTextColoana;
    }
  }
  for (; i < lungime && FTextLungime < kMaxText; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0x80) break;
    FTextBucata[FTextLungime++] = c;
  }
  if (i == lungime || (FTextLungime >= kMaxText && swTextNevid)) return;
  const std::u16string_view text = Text16(s + i, static_cast<int>(lungime - i));
  for (size_t j = 0; j < text.size() && !swTextNevid; ++j) {
    const char16_t c = text[j];
    if (!EsteAlb(c)) {
      swTextNevid = true;
    } else if (c == u'\n') {
      ++FTextLinie;
      FTextColoana = 1;
    } else {
      ++FTextColoana;
    }
  }
  const size_t k = std::min(text.size(), kMaxText - FTextLungime);
  std::copy_n(text.data(), k, FTextBucata.data() + FTextLungime);
  FTextLungime += k;
}

// The UTF-16 form of a piece of character data, converted into FScratch.
std::u16string_view TFerXmlSax::Text16(const XML_Char* s, int n) {
  FScratch.clear();
  AdaugaUtf16DinUtf8(FScratch, std::string_view(s, static_cast<size_t>(n)));
  return FScratch;
}

void TFerXmlSax::CdataStart() {
  TerminaText();
  if (Sarit()) {
    swUmpleCDATA = false;
  } else if (FAdancime == 1) {
    if (!swTextRadacina) {
      swTextRadacina = true;
      FTextRadacinaLinie = LinieCurenta();
      FTextRadacinaColoana = ColoanaCurenta();
    }
    swUmpleCDATA = FTextRadacina.empty();
  } else if (FAdancime >= 2) {
    Varf()->swText = true;
    swUmpleCDATA = Varf()->Text.empty();
  }
  swInCDATA = true;
}

void TFerXmlSax::CdataEnd() {
  swInCDATA = false;
  swUmpleCDATA = false;
}

void TFerXmlSax::OnStart(void* d, const XML_Char* nume, const XML_Char** atribute) {
  auto* h = static_cast<TFerXmlSax*>(d);
  h->Pazit([&] { h->Start(nume, atribute); });
}

void TFerXmlSax::OnEnd(void* d, const XML_Char*) {
  auto* h = static_cast<TFerXmlSax*>(d);
  h->Pazit([&] { h->End(); });
}

void TFerXmlSax::OnCharacters(void* d, const XML_Char* s, int n) {
  auto* h = static_cast<TFerXmlSax*>(d);
  h->Pazit([&] { h->Caractere(s, n); });
}

void TFerXmlSax::OnCdataStart(void* d) {
  auto* h = static_cast<TFerXmlSax*>(d);
  h->Pazit([&] { h->CdataStart(); });
}

void TFerXmlSax::OnCdataEnd(void* d) {
  auto* h = static_cast<TFerXmlSax*>(d);
  h->Pazit([&] { h->CdataEnd(); });
}

void TFerXmlSax::OnComment(void* d, const XML_Char*) {
  auto* h = static_cast<TFerXmlSax*>(d);
  h->Pazit([&] { h->TerminaText(); });
}

void TFerXmlSax::OnProcessingInstruction(void* d, const XML_Char*, const XML_Char*) {
  auto* h = static_cast<TFerXmlSax*>(d);
  h->Pazit([&] { h->TerminaText(); });
}

void TFerXmlSax::OnDoctype(void* d, const XML_Char*, const XML_Char*, const XML_Char*, int) {
  auto* h = static_cast<TFerXmlSax*>(d);
  h->Pazit([&] {
    h->Eroare(u"a document type declaration (DOCTYPE) is not allowed", h->LinieCurenta(), h->ColoanaCurenta());
  });
}

void TFerXmlSax::OnXmlDecl(void* d, const XML_Char*, const XML_Char* encoding, int) {
  auto* h = static_cast<TFerXmlSax*>(d);
  h->Pazit([&] {
    if (encoding == nullptr) return;
    h->FCodificareDeclarata = Utf16DinUtf8(encoding);
    h->VerificaMarcaSiDeclaratia();
  });
}

// A byte order mark and an XML declaration that name different encodings
// (most often an editor that re-saved the file with a mark and left the
// declaration as it was): read by either, the text would come out garbled,
// so the file is refused with both named. Called at the declaration, before
// the parser switches to the encoding it names.
void TFerXmlSax::VerificaMarcaSiDeclaratia() {
  if (!swBom) return;
  std::u16string marca;
  if (!swUtf16) {
    if (EgalFaraCaz(FCodificareDeclarata, u"UTF-8")) return;
    marca = u"UTF-8";
  } else {
    // The parser itself refuses, after a UTF-16 mark, the one-byte encodings
    // it knows and the names it does not know at all; only a code page it
    // would take from this reader remains.
    if (CautaCodPagina(FCodificareDeclarata) == nullptr) return;
    marca = u"UTF-16";
  }
  std::int32_t linie = 0, coloana = 0;
  PozitieCodificare(linie, coloana);
  Eroare(u"the byte order mark says the encoding is " + marca + u", but the XML declaration says \"" +
             FCodificareDeclarata + u"\"",
         linie, coloana);
}

// Where the declaration's encoding name begins (where the parser puts an
// encoding it refuses). The declaration is the current event's markup, ASCII
// in the document's encoding; without it, the declaration's own start.
void TFerXmlSax::PozitieCodificare(std::int32_t& linie, std::int32_t& coloana) const {
  PozitieCurenta(linie, coloana);
  int offset = 0, marime = 0;
  const char* context = XML_GetInputContext(FParser, &offset, &marime);
  const int lungime = XML_GetCurrentByteCount(FParser);
  if (context == nullptr || offset < 0 || lungime <= 0 || offset > marime - lungime) return;
  const auto* p = reinterpret_cast<const unsigned char*>(context + offset);
  const size_t latime = swUtf16 ? 2 : 1;
  std::string declaratie;
  for (size_t i = 0; i + latime <= static_cast<size_t>(lungime); i += latime) {
    const unsigned c = latime == 1 ? p[i] : swUtf16Be ? (p[i] << 8 | p[i + 1]) : (p[i] | p[i + 1] << 8);
    declaratie.push_back(c < 0x80 ? static_cast<char>(c) : '?');
  }
  size_t i = declaratie.find("encoding");
  if (i == std::string::npos) return;
  i += 8;
  while (i < declaratie.size() && (declaratie[i] == '=' || EsteAlb(declaratie[i]))) ++i;
  if (i < declaratie.size() && (declaratie[i] == '"' || declaratie[i] == '\'')) ++i;
  for (size_t j = 0; j < i; ++j) {
    if (declaratie[j] == '\n' || (declaratie[j] == '\r' && (j + 1 >= i || declaratie[j + 1] != '\n'))) {
      ++linie;
      coloana = 1;
    } else {
      ++coloana;
    }
  }
}

// Markup no other handler takes (white space outside the root, say): only
// its end is noted.
void TFerXmlSax::OnDefault(void* d, const XML_Char*, int) {
  auto* h = static_cast<TFerXmlSax*>(d);
  h->Pazit([] {});
}

int TFerXmlSax::OnUnknownEncoding(void* d, const XML_Char* nume, XML_Encoding* info) {
  auto* h = static_cast<TFerXmlSax*>(d);
  try {
    const std::u16string n = Utf16DinUtf8(nume);
    const CodPagina* pagina = CautaCodPagina(n);
    if (pagina == nullptr) {
      h->FCodificareNecunoscuta = n;
      return XML_STATUS_ERROR;
    }
    h->FCodPagina = pagina;
    for (int b = 0; b < 256; ++b) info->map[b] = pagina->Caracter(static_cast<unsigned char>(b));
    info->data = nullptr;
    info->convert = nullptr;
    info->release = nullptr;
    return XML_STATUS_OK;
  } catch (...) {
    if (!h->FExceptie) h->FExceptie = std::current_exception();
    return XML_STATUS_ERROR;
  }
}

// At the position of the reader of the rest: asks it whether it read the
// rest, and if so ends the root as its end tag would. True when the parse
// ends here.
bool TFerXmlSax::Opreste() {
  TFerXmlRest* rest = std::exchange(FRest, nullptr);
  if (!Oprit() && FSfarsitEveniment != FCitit) {
    // The parser may have put off a piece of markup it had begun before the
    // last read: it parses what it holds now.
    XML_SetReparseDeferralEnabled(FParser, XML_FALSE);
    const XML_Status stareParser = XML_ParseBuffer(FParser, 0, XML_FALSE);
    XML_SetReparseDeferralEnabled(FParser, XML_TRUE);
    if (stareParser != XML_STATUS_OK && !Oprit()) EroareExpat();
  }
  TFerXmlStareOprire stare;
  stare.swCurat = FAdancime == 1 && !swInCDATA && FSfarsitEveniment == FCitit && !(swTextDeschis && swTextNevid) &&
                  Utf8() && !Oprit();
  stare.Linii = FLinii;
  stare.Ordin = FOrdin;
  try {
    std::int32_t linie = 0, coloana = 0;
    if (!rest->Rest(stare, linie, coloana)) return false;
    TerminaText();
    --FAdancime;
    if (FProc) {
      TFerXmlNod sfarsit;
      sfarsit.Nume = FNumeRadacina;
      sfarsit.swText = swTextRadacina;
      sfarsit.Text = FTextRadacina;
      sfarsit.Linie = swTextRadacina ? FTextRadacinaLinie : linie;
      sfarsit.Coloana = swTextRadacina ? FTextRadacinaColoana : coloana;
      FProc(sfarsit, -1);
    }
  } catch (const EFerXmlOprire&) {
    swOprit = true;
  } catch (const EFerXmlAbandon&) {
  } catch (...) {
    if (!FExceptie) FExceptie = std::current_exception();
  }
  return true;
}

bool TFerXmlSax::Ruleaza(InputStream& stream, TFerXmlProblema& problema) {
  problema = TFerXmlProblema();
  std::u16string mesajExceptie;
  try {
    stream.Rewind();
    FParser = XML_ParserCreateNS(nullptr, kSeparator);
    if (FParser == nullptr) throw Exceptie(u"the XML parser cannot be created");
    XML_SetReturnNSTriplet(FParser, 1);
    XML_SetUserData(FParser, this);
    XML_SetElementHandler(FParser, OnStart, OnEnd);
    XML_SetCharacterDataHandler(FParser, OnCharacters);
    XML_SetCdataSectionHandler(FParser, OnCdataStart, OnCdataEnd);
    XML_SetCommentHandler(FParser, OnComment);
    XML_SetProcessingInstructionHandler(FParser, OnProcessingInstruction);
    XML_SetStartDoctypeDeclHandler(FParser, OnDoctype);
    XML_SetXmlDeclHandler(FParser, OnXmlDecl);
    XML_SetUnknownEncodingHandler(FParser, OnUnknownEncoding, this);
    XML_SetDefaultHandlerExpand(FParser, OnDefault);
    XML_SetParamEntityParsing(FParser, XML_PARAM_ENTITY_PARSING_NEVER);
    // A long start tag or comment is parsed again only when much more of it
    // has come, not with every chunk: time linear in its length.
    XML_SetReparseDeferralEnabled(FParser, XML_TRUE);

    bool primul = true;
    for (;;) {
      void* buf = XML_GetBuffer(FParser, kBucata);
      if (buf == nullptr) throw std::bad_alloc();
      // With a reader of the rest, the reads end exactly at its position.
      const size_t cerut =
          FRest != nullptr ? static_cast<size_t>(std::min<std::uint64_t>(kBucata, FPozitieRest - FCitit)) : kBucata;
      const size_t n = stream.Read(static_cast<char*>(buf), cerut);
      if (primul && n >= 2) {
        const auto* b = static_cast<const unsigned char*>(buf);
        swUtf16Be = b[0] == 0xFE && b[1] == 0xFF;
        swUtf16 = swUtf16Be || (b[0] == 0xFF && b[1] == 0xFE);
        swBom = swUtf16 || (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF);
        swInceputAscii = n >= 4 && b[0] != 0 && b[1] != 0 && b[2] != 0 && b[3] != 0;
      }
      primul = false;
      if (FRest != nullptr) FLinii += NumaraLinii(std::string_view(static_cast<const char*>(buf), n), swDupaCR);
      FCitit += n;
      if (XML_ParseBuffer(FParser, static_cast<int>(n), n == 0) != XML_STATUS_OK) {
        if (!Oprit()) EroareExpat();
        break;
      }
      if (n == 0 || Oprit() || !VerificaMarcajDeschis()) break;
      if (FRest != nullptr && FCitit == FPozitieRest && (Opreste() || Oprit())) break;
    }
  } catch (const Exceptie& e) {
    mesajExceptie = e.Mesaj();
    if (mesajExceptie.empty()) mesajExceptie = u"the file cannot be read";
  }

  FStiva.clear();
  FUnitate.reset();
  if (FExceptie) std::rethrow_exception(std::exchange(FExceptie, nullptr));
  if (swOprit) return true;
  if (swEroare || !mesajExceptie.empty()) {
    problema.Severitate = fxvFatal;
    problema.Mesaj = fxmFisierIncompatibil;
    problema.Linie = swEroare ? FEroareLinie : 0;
    problema.Coloana = swEroare ? FEroareColoana : 0;
    problema.Parametri = {swEroare ? FEroareMesaj : mesajExceptie};
    return false;
  }
  return true;
}

}  // namespace

bool CitesteXml(InputStream& stream, const TFerXmlProcUnitate& proc, TFerXmlProblema& problema,
                bool swFaraCopii) {
  TFerXmlSax sax(proc, swFaraCopii);
  return sax.Ruleaza(stream, problema);
}

bool CitesteXml(InputStream& stream, const TFerXmlProcUnitate& proc, TFerXmlProblema& problema, TFerXmlRest& rest) {
  TFerXmlSax sax(proc, rest);
  return sax.Ruleaza(stream, problema);
}

std::uint64_t NumaraLinii(std::string_view octeti, bool& dupaCR) {
  if (octeti.empty()) return 0;
  const auto lf = static_cast<std::uint64_t>(std::count(octeti.begin(), octeti.end(), '\n'));
  const auto cr = static_cast<std::uint64_t>(std::count(octeti.begin(), octeti.end(), '\r'));
  std::uint64_t crlf = dupaCR && octeti.front() == '\n' ? 1 : 0;
  if (cr > 0)
    for (size_t i = 0; i + 1 < octeti.size(); ++i)
      if (octeti[i] == '\r' && octeti[i + 1] == '\n') ++crlf;
  dupaCR = octeti.back() == '\r';
  return lf + cr - crlf;
}

bool CitesteXml(InputStream& stream, TFerXmlPredare& predare, TFerXmlProblema& problema) {
  const TFerXmlProcUnitate niciunul;
  TFerXmlSax sax(niciunul, predare);
  return sax.Ruleaza(stream, problema);
}

}  // namespace kavelo

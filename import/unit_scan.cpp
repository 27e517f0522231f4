#include "import/unit_scan.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <string>
#include <string_view>
#include <vector>

#include "platform/utf.h"

namespace kavelo {

namespace {

std::atomic<std::uint64_t> gCercetati{0}, gReluari{0};
std::atomic<bool> swPermisa{true};

constexpr size_t kBucata = 1024 * 1024;
// A piece of markup longer than this is left to the parser.
constexpr size_t kMaxJeton = 16 * 1024 * 1024;
constexpr size_t kNicaieri = std::string::npos;

bool Alb(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Of some bytes: whether the quotes among them are odd, and whether they
// have an apostrophe or a line break byte.
struct TNumarare {
  bool GhilimeleImpare = false, Apostrofuri = false, Rupturi = false;
};

TNumarare Numara(const char* s, size_t n) {
  unsigned ghilimele = 0, apostrofuri = 0, rupturi = 0;  // of ghilimele only the parity of its bits counts
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i ghilimea = _mm_set1_epi8('"'), apostrof = _mm_set1_epi8('\''), lf = _mm_set1_epi8('\n'),
                cr = _mm_set1_epi8('\r');
  for (; i + 16 <= n; i += 16) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    ghilimele ^= static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, ghilimea)));
    apostrofuri |= static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, apostrof)));
    rupturi |= static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(x, lf), _mm_cmpeq_epi8(x, cr))));
  }
#endif
  for (; i < n; ++i) {
    ghilimele ^= s[i] == '"' ? 1U : 0U;
    apostrofuri |= s[i] == '\'' ? 1U : 0U;
    rupturi |= s[i] == '\n' || s[i] == '\r' ? 1U : 0U;
  }
  ghilimele ^= ghilimele >> 8;
  ghilimele ^= ghilimele >> 4;
  ghilimele ^= ghilimele >> 2;
  ghilimele ^= ghilimele >> 1;
  return {(ghilimele & 1U) != 0, apostrofuri != 0, rupturi != 0};
}

// The bytes that matter in a tag: its end, quotes, line breaks.
constexpr std::uint8_t kSfarsit = 1, kGhilimea = 2, kRuptura = 3;
constexpr auto kClasa = [] {
  std::array<std::uint8_t, 256> t{};
  t['>'] = kSfarsit;
  t['"'] = kGhilimea;
  t['\''] = kGhilimea;
  t['\n'] = kRuptura;
  t['\r'] = kRuptura;
  return t;
}();

bool CaracterXml(std::uint32_t c) {
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

void AdaugaUtf8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// A character reference's or one of the five entities' character.
bool Entitate(std::string_view nume, std::string& out) {
  if (nume == "lt") {
    out += '<';
  } else if (nume == "gt") {
    out += '>';
  } else if (nume == "amp") {
    out += '&';
  } else if (nume == "quot") {
    out += '"';
  } else if (nume == "apos") {
    out += '\'';
  } else if (nume.size() >= 2 && nume[0] == '#') {
    const bool hex = nume[1] == 'x';
    const std::string_view cifre = nume.substr(hex ? 2 : 1);
    if (cifre.empty() || cifre.size() > 8) return false;
    std::uint32_t c = 0;
    for (const char d : cifre) {
      std::uint32_t v;
      if (d >= '0' && d <= '9')
        v = static_cast<std::uint32_t>(d - '0');
      else if (hex && d >= 'a' && d <= 'f')
        v = static_cast<std::uint32_t>(d - 'a' + 10);
      else if (hex && d >= 'A' && d <= 'F')
        v = static_cast<std::uint32_t>(d - 'A' + 10);
      else
        return false;
      c = c * (hex ? 16 : 10) + v;
    }
    if (!CaracterXml(c)) return false;
    AdaugaUtf8(out, c);
  } else {
    return false;
  }
  return true;
}

// An attribute value as the parser gives it: references replaced, each
// literal blank (and each CR LF pair) one space.
bool ValoareAtribut(std::string_view bruta, std::string& out) {
  out.clear();
  for (size_t k = 0; k < bruta.size(); ++k) {
    const char c = bruta[k];
    if (c == '&') {
      const size_t e = bruta.find(';', k);
      if (e == std::string_view::npos || !Entitate(bruta.substr(k + 1, e - k - 1), out)) return false;
      k = e;
    } else if (c == '<') {
      return false;
    } else if (c == '\t' || c == '\n') {
      out += ' ';
    } else if (c == '\r') {
      out += ' ';
      if (k + 1 < bruta.size() && bruta[k + 1] == '\n') ++k;
    } else {
      out += c;
    }
  }
  return true;
}

// Text of UTF-8 bytes into out, reusing its memory.
void Scrie(std::u16string& out, std::string_view octeti) {
  out.clear();
  AdaugaUtf16DinUtf8(out, octeti);
}

// Whether the attribute name is one of the names kept, ignoring ASCII case.
bool Pastrat(std::string_view nume, const std::vector<std::string>& pastrate) {
  for (const auto& p : pastrate) {
    if (p.size() != nume.size()) continue;
    const auto mica = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    size_t i = 0;
    while (i < nume.size() && mica(nume[i]) == mica(p[i])) ++i;
    if (i == nume.size()) return true;
  }
  return false;
}

// A start tag without its '<' and its '>' (nor the '/' of an empty element):
// its name and the attributes kept. False for what is left to the parser.
bool CitesteEticheta(std::string_view t, TFerXmlNod& nod, std::string& valoare,
                     const std::vector<std::string>& pastrate) {
  size_t i = 0;
  while (i < t.size() && !Alb(t[i])) ++i;
  const std::string_view nume = t.substr(0, i);
  if (nume.empty() || nume.find(':') != std::string_view::npos) return false;
  Scrie(nod.Nume, nume);
  size_t nr = 0;  // the node's attribute pairs are rewritten in place
  for (;;) {
    while (i < t.size() && Alb(t[i])) ++i;
    if (i >= t.size()) break;
    const size_t a = i;
    while (i < t.size() && !Alb(t[i]) && t[i] != '=') ++i;
    const std::string_view numeAtribut = t.substr(a, i - a);
    if (numeAtribut.empty() || numeAtribut.find(':') != std::string_view::npos || numeAtribut.starts_with("xmlns"))
      return false;
    while (i < t.size() && Alb(t[i])) ++i;
    if (i >= t.size() || t[i] != '=') return false;
    ++i;
    while (i < t.size() && Alb(t[i])) ++i;
    if (i >= t.size() || (t[i] != '"' && t[i] != '\'')) return false;
    const size_t sfarsit = t.find(t[i], i + 1);
    if (sfarsit == std::string_view::npos) return false;
    std::string_view bruta = t.substr(i + 1, sfarsit - i - 1);
    i = sfarsit + 1;
    if (i < t.size() && !Alb(t[i])) return false;
    if (!Pastrat(numeAtribut, pastrate)) continue;
    if (bruta.find_first_of("&<\t\n\r") != std::string_view::npos) {
      if (!ValoareAtribut(bruta, valoare)) return false;
      bruta = valoare;
    }
    if (nr == nod.Atribute.size()) nod.Atribute.emplace_back();
    Scrie(nod.Atribute[nr].first, numeAtribut);
    Scrie(nod.Atribute[nr].second, bruta);
    ++nr;
  }
  nod.Atribute.resize(nr);
  return true;
}

class TScaner {
 public:
  TScaner(InputStream& flux, std::int32_t linie, const std::vector<std::string>& pastrate, std::uint64_t limita)
      : FFlux(flux), FPastrate(pastrate), FLimita(limita), FLinie(static_cast<std::uint32_t>(linie)) {}

  std::uint64_t Cercetati() const { return FCercetati; }

  bool Ruleaza(const std::function<void(TFerXmlNod&)>& unitate, TFerXmlSfarsitScanare& sfarsit) {
    int adancime = 1;  // open elements, the root included
    bool radacinaInchisa = false;
    TFerXmlNod nod;
    std::string valoare;
    for (;;) {
      const TText text = SaltText(adancime <= 1);
      if (text == xtSfarsit) {
        sfarsit.Linii = static_cast<std::int32_t>(FLinie);
        return FLimita != 0 ? adancime == 1 && !radacinaInchisa : radacinaInchisa;
      }
      if (text == xtNealb || !Ai(2)) return false;
      const char c = B[P + 1];
      if (c == '!') {
        if (Ai(4) && B.compare(P, 4, "<!--") == 0) {
          if (!Sari("-->", 4)) return false;
        } else if (Ai(9) && B.compare(P, 9, "<![CDATA[") == 0) {
          if (adancime <= 1 || !Sari("]]>", 9)) return false;
        } else {
          return false;
        }
        continue;
      }
      if (c == '?') {
        if (!Sari("?>", 2)) return false;
        continue;
      }
      if (radacinaInchisa) return false;
      if (c == '/') {
        const size_t j = Gaseste('>', 2);
        if (j == kNicaieri) return false;
        if (adancime == 1) {
          sfarsit.Linie = static_cast<std::int32_t>(FLinie);
          sfarsit.Coloana = Coloana();
          radacinaInchisa = true;
        }
        Avanseaza(j + 1);
        if (--adancime == 1) unitate(nod);
        continue;
      }
      bool rupturi = false;
      const size_t j = SfarsitEticheta(rupturi);
      if (j == kNicaieri) return false;
      const bool gol = B[P + j - 1] == '/';
      if (adancime == 1) {
        FCercetati += 2 * j;  // the tag read, and its values at most once more
        if (!CitesteEticheta(std::string_view(B).substr(P + 1, j - 1 - (gol ? 1 : 0)), nod, valoare, FPastrate))
          return false;
        nod.Linie = static_cast<std::int32_t>(FLinie);
        nod.Coloana = Coloana();
      }
      if (rupturi) {
        Avanseaza(j + 1);
      } else {  // a tag on one line
        P += j + 1;
        swDupaCR = false;
      }
      if (gol) {
        if (adancime == 1) unitate(nod);
      } else if (++adancime > kAdancimeMaxima) {
        return false;
      }
    }
  }

 private:
  enum TText { xtGasit, xtSfarsit, xtNealb };

  // At least n bytes from P, unless the file ends first. The bytes before
  // the current line are let go; a line longer than a piece of markup may be
  // is left to the parser.
  bool Ai(size_t n) { return B.size() - P >= n || Umple(n); }
  bool Umple(size_t n) {
    while (B.size() - P < n) {
      if (swSfarsit) return false;
      if (FInceputLinie > 0) {
        FCercetati += B.size() - FInceputLinie;  // moved
        B.erase(0, FInceputLinie);
        P -= FInceputLinie;
        FEliberat += FInceputLinie;
        FInceputLinie = 0;
      }
      if (B.size() > kMaxJeton) return false;
      const size_t cerut =
          FLimita != 0 ? static_cast<size_t>(std::min<std::uint64_t>(kBucata, FLimita - FCitit)) : kBucata;
      const size_t vechi = B.size();
      B.resize(vechi + cerut);
      const size_t citit = cerut == 0 ? 0 : FFlux.Read(B.data() + vechi, cerut);
      B.resize(vechi + citit);
      FCitit += citit;
      if (citit == 0) swSfarsit = true;
    }
    return true;
  }

  // The offset from P of the first c from offset k on.
  size_t Gaseste(char c, size_t k) {
    for (;;) {
      if (P + k < B.size()) {
        const void* p = std::memchr(B.data() + P + k, c, B.size() - P - k);
        if (p != nullptr) {
          const auto j = static_cast<size_t>(static_cast<const char*>(p) - (B.data() + P));
          FCercetati += j + 1 - k;
          return j;
        }
        FCercetati += B.size() - P - k;
        k = B.size() - P;
      }
      if (k > kMaxJeton || !Ai(k + 1)) return kNicaieri;
    }
  }

  // Past the first s from offset k on.
  bool Sari(std::string_view s, size_t k) {
    for (;;) {
      const size_t j = Gaseste(s[0], k);
      if (j == kNicaieri || !Ai(j + s.size())) return false;
      FCercetati += s.size();
      if (B.compare(P + j, s.size(), s) == 0) {
        Avanseaza(j + s.size());
        return true;
      }
      k = j + 1;
    }
  }

  // The offset of the '>' that ends the tag at P, past quoted values;
  // rupturi says whether the tag has a line break. Mostly the first '>' with
  // an even number of quotes and no apostrophe before it. The quotes are
  // counted on from the last '>' tried, so that a quote left open (an odd
  // count to the end of the file) costs one reading, not one per '>'.
  size_t SfarsitEticheta(bool& rupturi) {
    TNumarare n;
    size_t numarat = 1;  // the bytes from 1 up to this offset are in n
    for (size_t k = 1;;) {
      const size_t j = Gaseste('>', k);
      if (j == kNicaieri) return kNicaieri;
      const TNumarare m = Numara(B.data() + P + numarat, j - numarat);
      FCercetati += j - numarat;
      n.GhilimeleImpare = n.GhilimeleImpare != m.GhilimeleImpare;
      n.Apostrofuri = n.Apostrofuri || m.Apostrofuri;
      n.Rupturi = n.Rupturi || m.Rupturi;
      if (n.Apostrofuri) return SfarsitEtichetaOctetCuOctet(rupturi);
      if (!n.GhilimeleImpare) {
        rupturi = n.Rupturi;
        return j;
      }
      numarat = j;  // that '>' is in a value, and no quote
      k = j + 1;
    }
  }

  // The same, with apostrophes: from the tag's start once more, byte by byte.
  size_t SfarsitEtichetaOctetCuOctet(bool& rupturi) {
    rupturi = false;
    size_t k = 1;
    char ghilimea = 0;  // inside a value quoted with it
    for (;;) {
      const auto* s = reinterpret_cast<const unsigned char*>(B.data() + P);
      const size_t n = B.size() - P;
      const size_t k0 = k;
      while (k < n) {
        const unsigned char c = s[k];
        const std::uint8_t clasa = kClasa[c];
        ++k;
        if (clasa == 0) continue;
        if (clasa == kRuptura) {
          rupturi = true;
        } else if (ghilimea != 0) {
          if (c == static_cast<unsigned char>(ghilimea)) ghilimea = 0;
        } else if (clasa == kGhilimea) {
          ghilimea = static_cast<char>(c);
        } else {
          FCercetati += k - k0;
          return k - 1;  // '>'
        }
      }
      FCercetati += k - k0;
      if (k > kMaxJeton || !Ai(k + 1)) return kNicaieri;
    }
  }

  // Up to the next '<' (blank text only, when alb).
  TText SaltText(bool alb) {
    // Mostly a line break and an indent: read byte by byte, lines counted.
    {
      const char* s = B.data() + P;
      const size_t n = std::min<size_t>(B.size() - P, 32);
      size_t i = 0;
      for (; i < n; ++i) {
        const char c = s[i];
        if (c == '<') break;
        if (c == '\n') {
          if (!swDupaCR) ++FLinie;
          FInceputLinie = P + i + 1;
          swDupaCR = false;
        } else if (c == '\r') {
          ++FLinie;
          FInceputLinie = P + i + 1;
          swDupaCR = true;
        } else if (c == ' ' || c == '\t' || !alb) {
          swDupaCR = false;
        } else {
          return xtNealb;
        }
      }
      P += i;
      FCercetati += i;
      if (i < n) return xtGasit;
    }
    for (;;) {
      const char* s = B.data() + P;
      const size_t n = B.size() - P;
      const void* p = std::memchr(s, '<', n);
      const size_t m = p != nullptr ? static_cast<size_t>(static_cast<const char*>(p) - s) : n;
      FCercetati += alb ? 2 * m : m;
      if (alb)
        for (size_t i = 0; i < m; ++i)
          if (!Alb(s[i])) return xtNealb;
      Avanseaza(m);
      if (p != nullptr) return xtGasit;
      if (!Ai(1)) return xtSfarsit;
    }
  }

  // Moves P on by m bytes, counting lines as the parser does: LF, CR LF and
  // a lone CR end a line.
  void Avanseaza(size_t m) {
    if (m == 0) return;
    const char* b = B.data();
    const char* s = b + P;
    const char* e = s + m;
    FCercetati += 2 * m;  // a look for CR, then for LF or at each byte
    if (std::memchr(s, '\r', m) == nullptr) {
      const char* q = s;
      if (swDupaCR && *q == '\n') FInceputLinie = static_cast<size_t>(++q - b);
      for (; (q = static_cast<const char*>(std::memchr(q, '\n', static_cast<size_t>(e - q)))) != nullptr;) {
        ++FLinie;
        FInceputLinie = static_cast<size_t>(++q - b);
      }
    } else {
      for (const char* q = s; q < e; ++q) {
        if (*q == '\r') {
          ++FLinie;
          FInceputLinie = static_cast<size_t>(q + 1 - b);
        } else if (*q == '\n') {
          if (!(q == s ? swDupaCR : q[-1] == '\r')) ++FLinie;
          FInceputLinie = static_cast<size_t>(q + 1 - b);
        }
      }
    }
    swDupaCR = e[-1] == '\r';
    P += m;
  }

  // The column of P, from 1, in characters as the parser counts them. On
  // the line of the column asked for before it is counted on from there, so
  // that units on one long line cost the line once.
  std::int32_t Coloana() {
    const std::uint64_t inceput = FEliberat + FInceputLinie;
    size_t i = FInceputLinie;
    std::int32_t coloana = 1;
    if (inceput == FColoanaInceput && FColoanaLa >= inceput && FColoanaLa <= FEliberat + P) {
      i = static_cast<size_t>(FColoanaLa - FEliberat);
      coloana = FColoana;
    }
    FCercetati += P - i;
    for (; i < P; ++i)
      if ((static_cast<unsigned char>(B[i]) & 0xC0) != 0x80) ++coloana;
    FColoanaInceput = inceput;
    FColoanaLa = FEliberat + P;
    FColoana = coloana;
    return coloana;
  }

  InputStream& FFlux;
  const std::vector<std::string>& FPastrate;
  const std::uint64_t FLimita;  // bytes to read, 0: to the end
  std::uint64_t FCitit = 0;
  std::string B;
  size_t P = 0;
  bool swSfarsit = false;
  std::uint32_t FLinie;  // wraps as the parser's own lines do
  size_t FInceputLinie = 0;  // in B, of the line of P
  bool swDupaCR = false;
  std::uint64_t FCercetati = 0;  // bytes examined, each time again
  std::uint64_t FEliberat = 0;  // bytes let go from the front of B
  // The last column counted: the file offset (from the look's start) of its
  // line and of its byte, and the column.
  std::uint64_t FColoanaInceput = static_cast<std::uint64_t>(-1), FColoanaLa = 0;
  std::int32_t FColoana = 1;
};

}  // namespace

bool ScaneazaUnitati(InputStream& flux, std::int32_t linie, const std::vector<std::string>& pastrate,
                     const std::function<void(TFerXmlNod&)>& unitate, TFerXmlSfarsitScanare& sfarsit,
                     std::uint64_t limita) {
  TScaner scaner(flux, linie, pastrate, limita);
  struct TLaSfarsit {
    const TScaner& s;
    ~TLaSfarsit() { gCercetati += s.Cercetati(); }
  } laSfarsit{scaner};
  return scaner.Ruleaza(unitate, sfarsit);
}

TFerXmlLucruScanare LucruScanare() { return {gCercetati.load(), gReluari.load()}; }

void NumaraReluareScanare() { ++gReluari; }

void PermiteScanare(bool da) { swPermisa = da; }

bool ScanarePermisa() { return swPermisa; }

}  // namespace kavelo

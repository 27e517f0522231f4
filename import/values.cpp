/*
 * Turns the attribute values of an XML import into typed field values, and turns stored values
 * back into text for display, comparison and writing to a table. Converteste picks a converter by
 * the column's kind. Each converter clears the value first, and most leave it empty for an empty
 * or blank input. A bad value adds an error to FProbleme and returns false; a doubtful one adds a
 * warning and keeps a value. A null field definition means no size or field-type limit applies.
 */
#include "import/values.h"

#include <cmath>

#include "format/lookups.h"
#include "platform/ascii.h"
#include "platform/code_pages.h"
#include "platform/iso_date.h"
#include "platform/numbers.h"
#include "platform/system_code_page.h"
#include "platform/text_format.h"
#include "platform/utf.h"

namespace kavelo {

namespace {

// True when the value holds nothing once TaieXml trims it, so an empty value and one of blanks
// alike count as absent.
bool Alb(std::u16string_view v) { return TaieXml(v).empty(); }

// Only these memo kinds are checked against the single-byte code page in Memo; a wide memo takes
// any character.
bool EsteMemoIngust(TTipCamp t) { return t == ftBlob || t == ftMemo || t == ftFmtMemo; }

// A string field with a size: its size; 0 otherwise.
int MarimeText(const TDefinitieCamp* f) { return f != nullptr && EsteTipText(f->Tip) ? f->Marime : 0; }

// A length as decimal text, for the parameters of a message.
std::u16string TextLungime(size_t n) { return TextNumar(static_cast<long long>(n)); }

// Every line break (CR LF, a lone CR, a lone LF) made CR LF.
std::u16string RanduriCrLf(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    // A CR takes a following LF with it, so an existing CR LF stays one break; "a\rb\nc\r\nd"
    // becomes "a\r\nb\r\nc\r\nd".
    if (text[i] == u'\r') {
      out += u"\r\n";
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else if (text[i] == u'\n') {
      out += u"\r\n";
    } else {
      out += text[i];
    }
  }
  return out;
}

// Whether the single-byte code page of memo fields holds the character.
bool CodPaginaTine(char32_t c) {
  // Code points up to 0x20AB count as held without asking the code page, and none beyond the
  // 16-bit range does.
  if (c <= 0x20AB) return true;
  if (c > 0xFFFF) return false;
  return CodPaginaSistemTine(static_cast<char16_t>(c));
}

// The first character of the value in the forbidden set, if any.
bool CaracterInterzis(TFerXmlCaractere set, std::u16string_view v, char16_t& gasit) {
  for (const char16_t c : v) {
    if (c > u',') continue;  // every character of a class is one of the first 45
    TFerXmlCaracter cls;
    if (c == u'\t') cls = fxcTab;
    else if (c == u'\n' || c == u'\r') cls = fxcRandNou;
    else if (c == u'\'') cls = fxcApostrof;
    else if (c == u',') cls = fxcVirgula;
    else continue;
    if (set & Caracter(cls)) {
      gasit = c;
      return true;
    }
  }
  // The trailing star is looked at only after every other character, so for "a\t*" with both
  // classes forbidden the tab is the one reported.
  if ((set & Caracter(fxcSteaLaFinal)) && !v.empty() && v.back() == u'*') {
    gasit = u'*';
    return true;
  }
  return false;
}

// True for a leading or trailing space, tab, line break or no-break space, and for a tab or line
// break anywhere inside: " A" and "A\tB" are true, "A B" is false.
bool SpatiiLaCapete(std::u16string_view v) {
  const auto capat = [](char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\u00A0'; };
  if (!v.empty() && (capat(v.front()) || capat(v.back()))) return true;
  for (const char16_t c : v)
    if (c == u'\t' || c == u'\n' || c == u'\r') return true;
  return false;
}

// Positive integers separated by commas with optional spaces around them.
bool ListaIntregiPozitive(std::u16string_view t) {
  // Each number must begin with 1 to 9, so "0" and "01" fail, and no blank may come before the
  // first one. "1, 2 ,3" passes; "", "1," and ",1" fail.
  size_t i = 0;
  for (;;) {
    if (i >= t.size() || t[i] < u'1' || t[i] > u'9') return false;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9') ++i;
    while (i < t.size() && t[i] == u' ') ++i;
    if (i == t.size()) return true;
    if (t[i] != u',') return false;
    ++i;
    while (i < t.size() && t[i] == u' ') ++i;
  }
}

}  // namespace

// Returns the index FProbleme.Adauga gives, which SeteazaDetalii takes later.
std::int32_t TFerXmlValori::AdaugaEroare(const TFerXmlProblema& model, TFerXmlMesaj mesaj,
                                         std::u16string_view atribut, std::u16string_view valoare,
                                         std::vector<std::u16string> parametri, std::u16string_view sugestie) {
  return FProbleme.Adauga(model, fxvEroare, mesaj, atribut, valoare, std::move(parametri), sugestie);
}

std::int32_t TFerXmlValori::AdaugaAvertizare(const TFerXmlProblema& model, TFerXmlMesaj mesaj,
                                             std::u16string_view atribut, std::u16string_view valoare,
                                             std::vector<std::u16string> parametri, std::u16string_view sugestie) {
  return FProbleme.Adauga(model, fxvAvertizare, mesaj, atribut, valoare, std::move(parametri), sugestie);
}

// The warning that a value has no effect, with subiect and detaliu as its two parameters.
std::int32_t TFerXmlValori::AdaugaFaraEfect(const TFerXmlProblema& model, std::u16string_view atribut,
                                            std::u16string subiect, std::u16string detaliu,
                                            std::u16string_view valoare) {
  return AdaugaAvertizare(model, fxmFaraEfect, atribut, valoare, {std::move(subiect), std::move(detaliu)});
}

// index is one returned by AdaugaEroare, AdaugaAvertizare or AdaugaFaraEfect.
void TFerXmlValori::SeteazaDetalii(std::int32_t index, std::vector<std::u16string> detalii) {
  FProbleme.SeteazaDetalii(index, detalii);
}

// Nested and ignored columns take no value and succeed. Every false result comes after an error
// has been added.
bool TFerXmlValori::Converteste(const TFerXmlColoana& c, const TDefinitieCamp* f, TValoareCamp& v,
                                const TFerXmlProblema& model, std::u16string_view valoare,
                                std::u16string_view nume) {
  v = TValoareCamp();
  switch (c.Tip) {
    case fxtCheie:
    case fxtIdentitate: return ConvertesteText(c, f, v, model, valoare, nume);
    case fxtDescriere: return ConvertesteDescriere(c, f, v, model, valoare, nume);
    case fxtMemo:
    case fxtListaCoduri:
    case fxtListaNumere: return ConvertesteMemo(c, f, v, model, valoare, nume);
    case fxtListaIntregi: return ConvertesteListaIntregi(c, f, v, model, valoare, nume);
    case fxtIntreg: return ConvertesteIntreg(c, f, v, model, valoare, nume);
    case fxtReal: return ConvertesteReal(c, f, v, model, valoare, nume);
    case fxtBifa: return ConvertesteBifa(c, v, model, valoare, nume);
    case fxtEnum: return ConvertesteEnum(c, f, v, model, valoare, nume);
    case fxtImbricat:
    case fxtIgnorat: return true;
  }
  return true;
}

// No limit without a field, for a field that is not text, or for a size below 1. The length counts
// UTF-16 units: 12 units in a field of 10 add an error with "12" and "10".
bool TFerXmlValori::Lungime(const TDefinitieCamp* f, std::u16string_view text, const TFerXmlProblema& model,
                            std::u16string_view valoare, std::u16string_view nume) {
  const int marime = MarimeText(f);
  if (marime < 1 || text.size() <= static_cast<size_t>(marime)) return true;
  AdaugaEroare(model, fxmMotivLungime, nume, valoare, {TextLungime(text.size()), TextNumar(marime)});
  return false;
}

// Unlike Lungime this never rejects. For a size of 10 and 12 units it keeps the first 10, or 9
// when the tenth is the first half of a surrogate pair, and warns with the name and both lengths.
std::u16string TFerXmlValori::Scurteaza(const TDefinitieCamp* f, std::u16string text, const TFerXmlProblema& model,
                                        std::u16string_view valoare, std::u16string_view nume) {
  const int marime = MarimeText(f);
  if (marime < 1 || text.size() <= static_cast<size_t>(marime)) return text;
  std::u16string scurt = CopieFaraSurogat(text, marime);
  AdaugaAvertizare(model, fxmScurtat, nume, valoare,
                   {std::u16string(nume), TextLungime(text.size()), TextLungime(scurt.size())});
  return scurt;
}

// An empty key becomes an empty string rather than no value. Other empty columns stay without a
// value.
bool TFerXmlValori::ConvertesteText(const TFerXmlColoana& c, const TDefinitieCamp* f, TValoareCamp& v,
                                    const TFerXmlProblema& model, std::u16string_view valoare,
                                    std::u16string_view nume) {
  v = TValoareCamp();
  if (valoare.empty()) {
    if (c.Tip == fxtCheie) v = std::u16string();
    return true;
  }
  // A Colour on a set row made only of blanks is left empty without any message.
  if (c.Element == fxeRandSet && std::u16string_view(c.NumeXML) == u"Colour" && Alb(valoare)) return true;
  // Length and forbidden characters are both checked before giving up, so a value failing both
  // gets both errors.
  bool ok = Lungime(f, valoare, model, valoare, nume);
  char16_t interzis;
  if (CaracterInterzis(c.Interzise, valoare, interzis)) {
    AdaugaEroare(model, fxmNepermisAici, nume, valoare, {CaracterAfisat(interzis)});
    ok = false;
  }
  if (!ok) return false;
  // Blanks at the ends only warn; the value is stored as given, untrimmed.
  if (SpatiiLaCapete(valoare))
    AdaugaAvertizare(model, fxmSpatiiLaCapete, nume, valoare, {std::u16string(nume), ValoareAfisata(valoare)});
  v = std::u16string(valoare);
  return true;
}

// Never fails: a blank description has no value, and a long one is cut with a warning.
bool TFerXmlValori::ConvertesteDescriere(const TFerXmlColoana&, const TDefinitieCamp* f, TValoareCamp& v,
                                         const TFerXmlProblema& model, std::u16string_view valoare,
                                         std::u16string_view nume) {
  v = TValoareCamp();
  if (Alb(valoare)) return true;
  v = Scurteaza(f, std::u16string(valoare), model, valoare, nume);
  return true;
}

// Breaks are made CR LF before the code page check and before the cut, so the size limit applies
// to the converted text, where each lone CR or LF adds one unit.
bool TFerXmlValori::Memo(const TDefinitieCamp* f, TValoareCamp& v, const TFerXmlProblema& model,
                         std::u16string_view valoare, std::u16string_view nume) {
  v = TValoareCamp();
  if (valoare.empty()) return true;
  std::u16string text = RanduriCrLf(valoare);
  if (f != nullptr && EsteMemoIngust(f->Tip))
    for (size_t i = 0; i < text.size(); ++i) {
      char32_t c = text[i];
      // A high and a low surrogate are joined into one code point before the code page is asked.
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
        c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      else if (c >= 0xD800 && c <= 0xDFFF)
        c = 0x110000;  // a lone surrogate: held by no code page
      // The first character the code page lacks rejects the whole value, named by its number; a
      // lone surrogate is named by its own unit.
      if (!CodPaginaTine(c)) {
        AdaugaEroare(model, fxmNepermisAici, nume, valoare,
                     {u"#" + TextNumar(c == 0x110000 ? text[i] : static_cast<long long>(c))});
        return false;
      }
      // Skips the low half of a pair already joined.
      if (c > 0xFFFF) ++i;
    }
  v = Scurteaza(f, std::move(text), model, valoare, nume);
  return true;
}

bool TFerXmlValori::ConvertesteMemo(const TFerXmlColoana&, const TDefinitieCamp* f, TValoareCamp& v,
                                    const TFerXmlProblema& model, std::u16string_view valoare,
                                    std::u16string_view nume) {
  return Memo(f, v, model, valoare, nume);
}

// The list is checked on the trimmed text, but the length check and the stored value use the value
// as given, so " 1, 2" is kept with its leading blank.
bool TFerXmlValori::ConvertesteListaIntregi(const TFerXmlColoana&, const TDefinitieCamp* f, TValoareCamp& v,
                                            const TFerXmlProblema& model, std::u16string_view valoare,
                                            std::u16string_view nume) {
  v = TValoareCamp();
  if (Alb(valoare)) return true;
  if (!ListaIntregiPozitive(TaieXml(valoare))) {
    AdaugaEroare(model, fxmMotivValori, nume, valoare, {u"1,2,..."});
    return false;
  }
  if (!Lungime(f, valoare, model, valoare, nume)) return false;
  v = std::u16string(valoare);
  return true;
}

// The column's range is narrowed to the field's integer range. For a column of 0 to 1000 on a
// field whose range is smaller at the top, the smaller top is the one used and named in the error.
bool TFerXmlValori::Intreg(std::int64_t minim, std::int64_t maxim, const TDefinitieCamp* f, TValoareCamp& v,
                           const TFerXmlProblema& model, std::u16string_view valoare, std::u16string_view nume) {
  v = TValoareCamp();
  const std::u16string_view taiat = TaieXml(valoare);
  if (taiat.empty()) return true;
  if (f != nullptr && EsteTipIntreg(f->Tip)) {
    std::int64_t fmin, fmax;
    DomeniuIntreg(f->Tip, fmin, fmax);
    minim = std::max(minim, fmin);
    maxim = std::min(maxim, fmax);
  }
  std::int64_t n = 0;
  const RezultatNumar r = CitesteIntreg64(taiat, n);
  // An integer read for a real field is stored as a double.
  if (r == RezultatNumar::Citit && n >= minim && n <= maxim) {
    if (f != nullptr && EsteTipReal(f->Tip)) v = static_cast<double>(n); else v = n;
    return true;
  }
  // Text that is no integer gets the number message; a number too large to read or outside the
  // range gets the range message with the narrowed bounds.
  if (r == RezultatNumar::Invalid)
    AdaugaEroare(model, fxmMotivNumar, nume, valoare, {u"12, -3"});
  else
    AdaugaEroare(model, fxmMotivInterval, nume, valoare, {TextNumar(minim), TextNumar(maxim)});
  return false;
}

bool TFerXmlValori::ConvertesteIntreg(const TFerXmlColoana& c, const TDefinitieCamp* f, TValoareCamp& v,
                                      const TFerXmlProblema& model, std::u16string_view valoare,
                                      std::u16string_view nume) {
  return Intreg(c.MinInt, c.MaxInt, f, v, model, valoare, nume);
}

// Checks run in order: unreadable, too large to read, negative where not allowed, then the integer
// field's range after rounding.
bool TFerXmlValori::Real(bool nenegativ, const TDefinitieCamp* f, TValoareCamp& v, const TFerXmlProblema& model,
                         std::u16string_view valoare, std::u16string_view nume) {
  v = TValoareCamp();
  const std::u16string_view taiat = TaieXml(valoare);
  if (taiat.empty()) return true;
  double d = 0;
  const RezultatNumar r = CitesteReal(taiat, d);
  if (r == RezultatNumar::Invalid) {
    AdaugaEroare(model, fxmMotivNumar, nume, valoare, {u"12.5, -0.75, 1.5E3"});
    return false;
  }
  if (r == RezultatNumar::Depasit) {
    AdaugaEroare(model, fxmMotivInterval, nume, valoare, {nenegativ ? u"0" : u"-1.7E308", u"1.7E308"});
    return false;
  }
  if (nenegativ && d < 0) {
    AdaugaEroare(model, fxmMotivInterval, nume, valoare, {u"0", u"1.7E308"});
    return false;
  }
  // For an integer field the value is rounded first, so 2.5 is stored as 3 and -2.5 as -3, each
  // with a warning that names the value it was read as.
  if (f != nullptr && EsteTipIntreg(f->Tip)) {
    std::int64_t minim, maxim;
    DomeniuIntreg(f->Tip, minim, maxim);
    const double rotunjit = std::round(d);  // half away from zero
    // The bounds are tested on the rounded value, so a value that rounds into the range is
    // accepted.
    if (!(rotunjit >= static_cast<double>(minim) && rotunjit < static_cast<double>(maxim) + 1.0)) {
      AdaugaEroare(model, fxmMotivInterval, nume, valoare, {TextNumar(minim), TextNumar(maxim)});
      return false;
    }
    const auto n = static_cast<std::int64_t>(rotunjit);
    if (rotunjit != d)
      AdaugaAvertizare(model, fxmCititCa, nume, valoare, {AtributAfisat(nume, valoare), AtributAfisat(nume, TextNumar(n))});
    v = n;
    return true;
  }
  v = d;
  return true;
}

bool TFerXmlValori::ConvertesteReal(const TFerXmlColoana& c, const TDefinitieCamp* f, TValoareCamp& v,
                                    const TFerXmlProblema& model, std::u16string_view valoare,
                                    std::u16string_view nume) {
  return Real(c.swRealNenegativ, f, v, model, valoare, nume);
}

// Only a truly empty value has no value: " " is not empty but trims to nothing and is rejected as
// not one character.
bool TFerXmlValori::ConvertesteBifa(const TFerXmlColoana& c, TValoareCamp& v, const TFerXmlProblema& model,
                                    std::u16string_view valoare, std::u16string_view nume) {
  v = TValoareCamp();
  if (valoare.empty()) return true;
  const std::u16string_view t = TaieXml(valoare);
  if (t.size() != 1) {
    AdaugaEroare(model, fxmMotivBifa, nume, valoare, {});
    return false;
  }
  bool tolerat = false;
  // A tolerated value is accepted with a warning, even when it is one of the characters rejected
  // below.
  for (const auto& tol : c.ValoriTolerate) tolerat = tolerat || t == tol;
  if (tolerat) {
    AdaugaAvertizare(model, fxmMotivBifa, nume, valoare, {});
  } else {
    const char16_t ch = t[0];
    // Anything outside printable ASCII is rejected, and so is each character of "-0?FNfn".
    if (ch < 33 || ch > 126 || std::u16string_view(u"-0?FNfn").find(ch) != std::u16string_view::npos) {
      AdaugaEroare(model, fxmMotivBifa, nume, valoare, {});
      return false;
    }
    // With swAvertizareLitera, any accepted mark other than X or x warns but is still stored as
    // given.
    if (c.swAvertizareLitera && ch != u'X' && ch != u'x') AdaugaAvertizare(model, fxmMotivBifa, nume, valoare, {});
  }
  v = std::u16string(t);
  return true;
}

// A value RezolvaValoareEnum cannot resolve is rejected with a suggestion. An empty resolved value
// leaves the field empty.
bool TFerXmlValori::ConvertesteEnum(const TFerXmlColoana& c, const TDefinitieCamp* f, TValoareCamp& v,
                                    const TFerXmlProblema& model, std::u16string_view valoare,
                                    std::u16string_view nume) {
  v = TValoareCamp();
  const TRezolvareEnum r = RezolvaValoareEnum(c, valoare);
  if (!r.swSucces) {
    const std::u16string sugestie = SugestieValoareEnum(c, valoare);
    const std::u16string_view t = TaieXml(valoare);
    // Echidistant on a column named Referinta gets the "not allowed here" message in place of the
    // list of accepted values.
    if (EgalFaraCaz(c.NumeRO, u"Referinta") && EgalFaraCaz(t, u"Echidistant"))
      AdaugaEroare(model, fxmNepermisAici, nume, valoare, {std::u16string(t)}, sugestie);
    else
      AdaugaEroare(model, fxmMotivValori, nume, valoare, {ValoriAcceptate(c)}, sugestie);
    return false;
  }
  if (r.Valoare.empty()) return true;
  if (!Lungime(f, r.Valoare, model, valoare, nume)) return false;
  v = r.Valoare;
  if (r.swCititCa) {
    // The warning shows the code as it will be stored; under fxreBrut that is the resolved value
    // itself.
    const std::u16string cod = c.RegulaEnum == fxreBrut ? r.Valoare : CodXmlStocat(c, r.Valoare);
    AdaugaAvertizare(model, fxmCititCa, nume, valoare, {AtributAfisat(nume, valoare), AtributAfisat(nume, cod)});
  }
  // A free value warns that it is not in the list when the column allows free values, and
  // otherwise warns that it has no effect; in both cases the value is kept in v.
  if (r.swLiber) {
    if (c.swValoriLibere)
      AdaugaAvertizare(model, fxmNuExistaIn, nume, valoare,
                       {std::u16string(nume), ValoareAfisata(valoare), ValoriAcceptate(c)},
                       SugestieValoareEnum(c, valoare));
    else
      AdaugaFaraEfect(model, nume, std::u16string(nume), std::u16string(nume) + u"=" + ValoareAfisata(valoare), valoare);
  }
  return true;
}

// Converts by the field's type alone: an integer may take its type's whole range, and a real may
// be negative. Field types not handled here succeed with no value.
bool TFerXmlValori::ConvertesteClient(const TDefinitieCamp& f, std::u16string_view nume, TValoareCamp& v,
                                      const TFerXmlProblema& model, std::u16string_view valoare) {
  v = TValoareCamp();
  if (EsteTipIntreg(f.Tip)) {
    std::int64_t minim, maxim;
    DomeniuIntreg(f.Tip, minim, maxim);
    return Intreg(minim, maxim, &f, v, model, valoare, nume);
  }
  if (EsteTipReal(f.Tip)) return Real(false, &f, v, model, valoare, nume);
  if (f.Tip == ftBoolean) {
    const std::u16string_view t = TaieXml(valoare);
    if (t.empty()) return true;
    // True or False in any case, or 1 or 0, after trimming.
    if (EgalFaraCaz(t, u"True") || t == u"1") {
      v = true;
    } else if (EgalFaraCaz(t, u"False") || t == u"0") {
      v = false;
    } else {
      AdaugaEroare(model, fxmMotivValori, nume, valoare, {u"True, False"});
      return false;
    }
    return true;
  }
  if (EsteTipDataOra(f.Tip)) {
    const std::u16string_view t = TaieXml(valoare);
    if (t.empty()) return true;
    TDataOra d;
    if (!CitesteIso8601(t, d)) {
      AdaugaEroare(model, fxmMotivValori, nume, valoare, {u"yyyy-mm-ddThh:nn:ss"});
      return false;
    }
    v = d;
    return true;
  }
  if (EsteTipMemo(f.Tip)) return Memo(&f, v, model, valoare, nume);
  if (EsteTipText(f.Tip)) {
    if (valoare.empty()) return true;
    if (!Lungime(&f, valoare, model, valoare, nume)) return false;
    v = std::u16string(valoare);
    return true;
  }
  return true;
}

// The warning names the field and its type, as "name: type".
void TFerXmlValori::ClientNeschimbabil(const TDefinitieCamp& f, std::u16string_view nume,
                                       const TFerXmlProblema& model, std::u16string_view valoare) {
  AdaugaFaraEfect(model, nume, std::u16string(nume), Format(u"%s: %s", {f.Nume, NumeTipCamp(f.Tip)}), valoare);
}

// A date comes out as its count of days, and a byte string is decoded from UTF-8. An empty value
// gives empty text.
std::u16string TextCamp(const TValoareCamp& v) {
  if (const auto* s = std::get_if<std::u16string>(&v)) return *s;
  if (const auto* i = std::get_if<std::int64_t>(&v)) return TextNumar(*i);
  if (const auto* d = std::get_if<double>(&v)) return TextReal(*d);
  if (const auto* b = std::get_if<bool>(&v)) return *b ? u"True" : u"False";
  if (const auto* t = std::get_if<TDataOra>(&v)) return TextReal(t->Zile);
  if (const auto* o = std::get_if<std::string>(&v)) return Utf16DinUtf8(*o);
  return std::u16string();
}

// Only an empty string of either kind or no value counts as empty; 0 and false do not.
bool TextCampGol(const TValoareCamp& v) {
  if (const auto* s = std::get_if<std::u16string>(&v)) return s->empty();
  if (const auto* o = std::get_if<std::string>(&v)) return o->empty();
  return std::holds_alternative<std::monostate>(v);
}

// A string is seen in place, and any other value through tampon. The view lasts only while v and
// tampon live unchanged.
std::u16string_view TextVedere(const TValoareCamp& v, std::u16string& tampon) {
  if (const auto* s = std::get_if<std::u16string>(&v)) return *s;
  if (EsteNul(v)) return std::u16string_view();
  tampon = TextCamp(v);
  return tampon;
}

// A value that is not a number reads as 0.
double NumarCamp(const TValoareCamp& v) {
  if (const auto* d = std::get_if<double>(&v)) return *d;
  if (const auto* i = std::get_if<std::int64_t>(&v)) return static_cast<double>(*i);
  return 0;
}

// A blob is not among these, though ScrieCamp keeps a byte string for one.
bool CampScriibil(const TDefinitieCamp& f) {
  return EsteTipIntreg(f.Tip) || EsteTipReal(f.Tip) || f.Tip == ftBoolean || EsteTipDataOra(f.Tip) ||
         EsteTipText(f.Tip) || f.Tip == ftMemo || f.Tip == ftFmtMemo || f.Tip == ftWideMemo;
}

// A printable ASCII character is shown in quotes, any other as its number: 'A' gives "A" in
// quotes, a tab gives #9.
std::u16string CaracterAfisat(char32_t c) {
  if (c < 32 || c > 126) return u"#" + TextNumar(static_cast<long long>(c));
  return std::u16string(u"\"") + static_cast<char16_t>(c) + u"\"";
}

std::u16string ValoareStocataAfisata(const TValoareCamp& v, const TFerXmlColoana* c) {
  if (EsteNul(v)) return std::u16string();
  std::u16string text = TextCamp(v);
  // A string in an enum column is shown as the code stored in the XML, not as the table's text.
  if (c != nullptr && c->Tip == fxtEnum && std::holds_alternative<std::u16string>(v)) text = CodXmlStocat(*c, text);
  return ValoareAfisata(text);
}

TValoareCamp CitesteCamp(const TTabelMemorie& tabel, int camp) {
  const TValoareCamp& v = tabel.Valoare(camp);
  // Byte strings from the table come back as UTF-16 text, so callers compare like with like.
  if (const auto* o = std::get_if<std::string>(&v)) return Utf16DinUtf8(*o);
  return v;
}

// The table field's type, not the value's kind, picks the conversion. An empty value clears the
// field.
void ScrieCamp(TTabelMemorie& tabel, int camp, const TValoareCamp& v) {
  if (EsteNul(v)) {
    tabel.SeteazaValoare(camp, TValoareCamp());
    return;
  }
  const TTipCamp t = tabel.Camp(camp).Tip;
  if (EsteTipIntreg(t)) {
    std::int64_t n = 0;
    // A double is rounded to the nearest integer, with halves away from zero. Text must read as an
    // integer once trimmed, or an Exceptie is thrown.
    if (const auto* i = std::get_if<std::int64_t>(&v)) n = *i;
    else if (const auto* d = std::get_if<double>(&v)) n = static_cast<std::int64_t>(std::llround(*d));
    else if (const auto* b = std::get_if<bool>(&v)) n = *b ? 1 : 0;
    else if (CitesteIntreg64(TaieXml(TextCamp(v)), n) != RezultatNumar::Citit)
      throw Exceptie(u"'" + TextCamp(v) + u"' is not a valid integer value");
    tabel.SeteazaValoare(camp, n);
  } else if (t == ftBoolean) {
    // Text becomes true only for "True" in any case; anything else, "1" included, becomes false.
    if (const auto* b = std::get_if<bool>(&v)) tabel.SeteazaValoare(camp, *b);
    else if (const auto* i = std::get_if<std::int64_t>(&v)) tabel.SeteazaValoare(camp, *i != 0);
    else tabel.SeteazaValoare(camp, EgalFaraCaz(TextCamp(v), u"True"));
  } else if (EsteTipReal(t) || EsteTipDataOra(t)) {
    double d = 0;
    if (const auto* r = std::get_if<double>(&v)) d = *r;
    else if (const auto* i = std::get_if<std::int64_t>(&v)) d = static_cast<double>(*i);
    else if (const auto* o = std::get_if<TDataOra>(&v)) d = o->Zile;
    else if (CitesteReal(TaieXml(TextCamp(v)), d) != RezultatNumar::Citit)
      throw Exceptie(u"'" + TextCamp(v) + u"' is not a valid floating point value");
    // A date field takes the number as its count of days.
    if (EsteTipReal(t)) tabel.SeteazaValoare(camp, d); else tabel.SeteazaValoare(camp, TDataOra{d});
  } else if (t == ftBlob && std::holds_alternative<std::string>(v)) {
    tabel.SeteazaValoare(camp, v);
  } else {
    tabel.SeteazaValoare(camp, TextCamp(v));
  }
}

// CR LF and lone CR become LF and a tab becomes a space, then the text is cut to n units when n >
// 0: "a\r\nb\tc" with n of 3 gives "a\nb".
std::u16string TextComparabil(std::u16string_view text, std::int32_t n) {
  std::u16string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c == u'\r') {
      out += u'\n';
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      out += c == u'\t' ? u' ' : c;
    }
  }
  if (n > 0 && out.size() > static_cast<size_t>(n)) out.resize(static_cast<size_t>(n));
  return out;
}

std::u16string TextCanonic(const TDefinitieCamp& f, const TFerXmlColoana* c, bool swBifa, const TValoareCamp& v) {
  if (EsteNul(v)) return std::u16string();
  // When marks other than X only warn, every non-empty mark compares as X, so "Y" and "X" count as
  // equal.
  if (swBifa && c != nullptr && c->Tip == fxtBifa && c->swAvertizareLitera)
    return TextCamp(v).empty() ? std::u16string() : u"X";
  if (EsteTipIntreg(f.Tip) || EsteTipReal(f.Tip) || f.Tip == ftBoolean || EsteTipDataOra(f.Tip)) return TextCamp(v);
  // Text fields are cut to their size, so two texts that differ only past it compare equal; other
  // kinds of field are not cut.
  if (EsteTipText(f.Tip)) return TextComparabil(TextCamp(v), f.Marime);
  return TextComparabil(TextCamp(v), 0);
}

// For n of 3 and text "ab" followed by a surrogate pair, the third unit is a high half, so only
// "ab" is kept. A size of 0 or less gives empty text.
std::u16string CopieFaraSurogat(std::u16string_view text, std::int32_t n) {
  if (n <= 0) return std::u16string();
  if (text.size() <= static_cast<size_t>(n)) return std::u16string(text);
  size_t k = static_cast<size_t>(n);
  if (text[k - 1] >= 0xD800 && text[k - 1] <= 0xDBFF) --k;  // more characters follow: the pair stays whole
  return std::u16string(text.substr(0, k));
}

std::vector<std::int32_t> ListaIntregi(std::u16string_view text) {
  std::vector<std::int32_t> lista;
  size_t i = 0;
  // The loop runs to i == size, so the piece after the last comma is read too. Pieces that are not
  // 32-bit integers are dropped silently: "1,,x,2" gives 1 and 2, and empty text gives an empty
  // list.
  while (i <= text.size()) {
    size_t j = text.find(u',', i);
    if (j == std::u16string_view::npos) j = text.size();
    std::int64_t v;
    if (CitesteIntreg64(TaieBlancuri(text.substr(i, j - i)), v) == RezultatNumar::Citit && v >= INT32_MIN &&
        v <= INT32_MAX)
      lista.push_back(static_cast<std::int32_t>(v));
    i = j + 1;
  }
  return lista;
}

}  // namespace kavelo

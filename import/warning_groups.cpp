/*
 * Groups and prints the import's problems as report lines, each line passed to a caller-supplied
 * writer. Errors are printed in groups that share a unit. Reportable warnings are grouped by
 * file-level flag, message, attribute and place, then sorted and numbered. Groups whose message is
 * value-based are split again by offending value. Problem text comes from the caller's formatter
 * when one is given, otherwise from TextProblema.
 */
#include "import/warning_groups.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/ascii.h"
#include "platform/text_format.h"

namespace kavelo {

namespace {


// Gives the place a missing-value problem refers to, taken from its third parameter; every other
// message yields an empty place, so it does not split groups.
std::u16string UndeProblema(const TFerXmlProblema& p) {
  if (p.Mesaj != fxmNuExistaIn || p.Parametri.size() < 3) return std::u16string();
  // Any place starting with this prefix and a space collapses to the bare prefix, so all such
  // problems share one group; ScrieAvertizari later shows the rest of the text per value.
  if (p.Parametri[2].starts_with(u"MarciFeroAcceptate ")) return u"MarciFeroAcceptate";
  return p.Parametri[2];
}

// For an unknown attribute the attribute name is itself the offending item, so the name is used as
// the value.
std::u16string ValoareInGrup(const TFerXmlProblema& p) {
  return p.Mesaj == fxmAtributNecunoscut ? p.Atribut : p.Valoare;
}

std::u16string TextProblemaCu(const TFerXmlProblema& p, const TKVTrsStringsV2& texte, const TFerXmlTextProblema& text) {
  return text ? text(p) : TextProblema(p, texte);
}

// Formats the problem with path, line and column cleared, then puts the location from the original
// in front, so the location appears exactly once, before the text.
std::u16string TextFaraLoc(const TFerXmlProblema& p, const TKVTrsStringsV2& texte, const TFerXmlTextProblema& text) {
  TFerXmlProblema copie = p;
  copie.Cale.clear();
  copie.Linie = 0;
  copie.Coloana = 0;
  const std::u16string loc = LocProblema(p);
  const std::u16string t = TextProblemaCu(copie, texte, text);
  return loc.empty() ? t : loc + u": " + t;
}

}  // namespace

// Groups with these messages are split by value in ScrieAvertizari.
bool TFerXmlGrupRaport::PeValoare() const {
  switch (Mesaj) {
    case fxmAtributNecunoscut:
    case fxmDiferaDeArticol:
    case fxmNuExistaIn:
    case fxmArticolInexistent:
    case fxmDiagramaNedefinita:
    case fxmCotaBlocatorNuENumar:
    case fxmImportatiIntaiArticolele: return true;
    default: return false;
  }
}

// Groups are created in order of first occurrence, and each group's indices stay in ascending
// order.
std::vector<TFerXmlGrupRaport> GrupeAvertizari(const TFerXmlProbleme& probleme) {
  std::vector<TFerXmlGrupRaport> grupe;
  std::map<std::tuple<bool, int, std::u16string, std::u16string>, size_t> chei;
  for (std::int32_t i = 0; i < probleme.Count(); ++i) {
    if (!AvertizareRaportabila(probleme, i)) continue;
    const TFerXmlProblema p = probleme[i];
    TFerXmlGrupRaport g;
    // A unit order below 1 marks a problem that belongs to the whole file rather than to one unit.
    g.swFisier = p.OrdinUnitate < 1;
    g.Mesaj = p.Mesaj;
    // The attribute is left out of the key for unknown attributes, so all of them fall into one
    // group and are split by name later.
    g.Atribut = p.Mesaj == fxmAtributNecunoscut ? std::u16string() : p.Atribut;
    g.Unde = UndeProblema(p);
    const auto cheie = std::make_tuple(g.swFisier, static_cast<int>(g.Mesaj), g.Atribut, g.Unde);
    auto it = chei.find(cheie);
    if (it == chei.end()) {
      it = chei.emplace(cheie, grupe.size()).first;
      grupe.push_back(std::move(g));
    }
    grupe[it->second].Indici.push_back(i);
  }
  // Negating swFisier sorts file-level groups first; the keys are unique per group, so the
  // non-stable sort still gives one fixed order.
  std::sort(grupe.begin(), grupe.end(), [](const TFerXmlGrupRaport& a, const TFerXmlGrupRaport& b) {
    return std::make_tuple(!a.swFisier, static_cast<int>(a.Mesaj), std::cref(a.Atribut), std::cref(a.Unde)) <
           std::make_tuple(!b.swFisier, static_cast<int>(b.Mesaj), std::cref(b.Atribut), std::cref(b.Unde));
  });
  return grupe;
}

// Builds the group header from its first problem, hiding values that vary between members behind
// "...".
std::u16string TextGrup(const TFerXmlGrupRaport& g, const TFerXmlProbleme& probleme, const TKVTrsStringsV2& texte) {
  const TFerXmlProblema& p = probleme[g.Indici.front()];
  // These messages get only a placeholder header.
  if (p.Mesaj == fxmFisierIncompatibil || p.Mesaj == fxmVersiuneNoua || p.Mesaj == fxmExceptie ||
      p.Mesaj == fxmFisierModificat)
    return u"...";
  if (p.Mesaj == fxmExportVechi && g.Atribut.empty()) return TextMesaj(p, texte);
  std::vector<std::u16string> parametri;
  for (size_t k = 0; k < p.Parametri.size(); ++k) {
    const std::u16string& v = p.Parametri[k];
    // Only the attribute name, its tag form, the group's place and the literal Code="XY" survive;
    // any attribute assignment keeps its name with the value hidden.
    if (v == g.Atribut || v == u"<" + g.Atribut + u">")
      parametri.push_back(v);
    else if (v.starts_with(g.Atribut + u"=\""))
      parametri.push_back(g.Atribut + u"=\"...\"");
    else if (p.Mesaj == fxmNuExistaIn && k == 2)
      parametri.push_back(g.Unde);
    else if (v == u"Code=\"XY\"")
      parametri.push_back(v);
    else
      parametri.push_back(u"...");
  }
  // A missing pattern formats as empty text rather than failing.
  const std::u16string* tipar = TiparMesaj(p.Mesaj, texte);
  std::u16string text = FormatSigur(tipar != nullptr ? *tipar : std::u16string(), parametri);
  if (!g.Atribut.empty()) {
    // Relies on the message enum's order: messages in the first range get the attribute with a
    // hidden value in front, and those in the second range get the bare attribute name.
    if (p.Mesaj >= fxmMotivNumar && p.Mesaj <= fxmAtributNecunoscut)
      text = g.Atribut + u"=\"...\": " + text;
    else if (p.Mesaj >= fxmArticolInexistent && p.Mesaj <= fxmExportVechi)
      text = g.Atribut + u": " + text;
  }
  return text;
}

// Example: with no path or label, Linie 12 and Coloana 5 give "(12:5)"; a label and a path give
// "label / path".
std::u16string LocProblema(const TFerXmlProblema& p) {
  if (!p.Cale.empty()) return p.EtichetaUnitate.empty() ? p.Cale : p.EtichetaUnitate + u" / " + p.Cale;
  if (!p.EtichetaUnitate.empty()) return p.EtichetaUnitate;
  if (p.Linie > 0) return Format(u"(%d:%d)", {std::int64_t{p.Linie}, std::int64_t{p.Coloana}});
  return std::u16string();
}

// Picks a compact detail from the parameters by message kind and returns early only when the
// matching parameters are present.
std::u16string DetaliuScurt(const TFerXmlProblema& p, const TKVTrsStringsV2& texte) {
  const auto& a = p.Parametri;
  std::u16string d;
  switch (p.Mesaj) {
    case fxmNepermisAici:
    case fxmLipseste:
      if (!a.empty()) d = a[0];
      break;
    case fxmCititCa:
      if (a.size() >= 2) d = a[0] + u" -> " + a[1];
      break;
    case fxmScurtat:
      if (a.size() >= 3) d = Format(u"%s: %s -> %s", {a[0], a[1], a[2]});
      break;
    case fxmFaraEfect:
      if (a.size() >= 2) d = a[1];
      break;
    case fxmSetFaraNume: d = u"HardwareSet=\"\""; break;
    case fxmSetInlocuit:
      if (a.size() >= 3) d = Format(u"-%s +%s ~%s", {a[0], a[1], a[2]});
      break;
    default: break;
  }
  // Falls back to the attribute and its value, then to the full message text.
  if (d.empty() && !p.Atribut.empty()) d = AtributAfisat(p.Atribut, p.Valoare);
  if (d.empty()) return TextMesaj(p, texte);
  return AdaugaSugestie(d, p.Sugestie, texte);
}

// File-level errors, whose unit order is below 1, each form a group of their own; other errors are
// gathered per unit in order of first appearance.
void ScrieErori(const TFerXmlProbleme& probleme, const TKVTrsStringsV2& texte, const TFerXmlTextProblema& text,
                const TFerXmlScrieLinie& scrie, bool swDetalii) {
  std::vector<std::vector<std::int32_t>> grupe;
  std::map<std::int32_t, size_t> dupaUnitate;
  for (std::int32_t i = 0; i < probleme.Count(); ++i) {
    if (probleme.Severitate(i) != fxvEroare) continue;
    const std::int32_t ordin = probleme.OrdinUnitate(i);
    if (ordin < 1) {
      grupe.push_back({i});
      continue;
    }
    auto it = dupaUnitate.find(ordin);
    if (it == dupaUnitate.end()) {
      it = dupaUnitate.emplace(ordin, grupe.size()).first;
      grupe.emplace_back();
    }
    grupe[it->second].push_back(i);
  }
  for (const auto& grup : grupe) {
    const TFerXmlProblema& prima = probleme[grup.front()];
    const bool unitate = !prima.EtichetaUnitate.empty();
    // A labelled unit prints its label once, and its problems are indented one tab under it.
    if (unitate) scrie(prima.EtichetaUnitate);
    for (const std::int32_t i : grup) {
      const TFerXmlProblema& p = probleme[i];
      scrie((unitate ? u"\t" : u"") + TextProblemaCu(p, texte, text));
      if (swDetalii)
        for (const auto& d : p.Detalii) scrie((unitate ? u"\t\t" : u"\t") + d);
    }
  }
}

// The width passed as precision is at least 2, so the numbers stay aligned across groups.
void ScrieAvertizari(const TFerXmlProbleme& probleme, const TKVTrsStringsV2& texte, const TFerXmlTextProblema& text,
                     const TFerXmlScrieLinie& scrie, bool swComplet) {
  const std::vector<TFerXmlGrupRaport> grupe = GrupeAvertizari(probleme);
  const std::int64_t latime = std::max<std::int64_t>(2, LatimeOrdin(static_cast<std::int32_t>(grupe.size())));
  std::int64_t numar = 0;
  for (const auto& g : grupe) {
    scrie(Format(u"%.*d. %s (%s)", {latime, ++numar, TextGrup(g, probleme, texte),
                                    TextNumar(static_cast<long long>(g.Indici.size()))}));
    const auto linieProblema = [&](const TFerXmlProblema& p, const std::u16string& indent) {
      if (swComplet) {
        scrie(indent + TextFaraLoc(p, texte, text));
        return;
      }
      const std::u16string loc = LocProblema(p);
      scrie(indent + (loc.empty() ? DetaliuScurt(p, texte) : loc + u": " + DetaliuScurt(p, texte)));
    };
    // Groups that are not value-based print one line per problem, followed by its details.
    if (!g.PeValoare()) {
      for (const std::int32_t i : g.Indici) {
        const TFerXmlProblema& p = probleme[i];
        linieProblema(p, u"\t");
        for (const auto& d : p.Detalii) scrie(u"\t\t" + d);
      }
      continue;
    }
    // The vector keeps the values in order of first appearance; the map only collects the indices
    // for each value.
    std::vector<std::u16string> valori;
    std::map<std::u16string, std::vector<std::int32_t>> dupaValoare;
    for (const std::int32_t i : g.Indici) {
      const std::u16string v = ValoareInGrup(probleme[i]);
      auto& lista = dupaValoare[v];
      if (lista.empty()) valori.push_back(v);
      lista.push_back(i);
    }
    for (const auto& v : valori) {
      const auto& lista = dupaValoare[v];
      const TFerXmlProblema& prima = probleme[lista.front()];
      const std::u16string n = TextNumar(static_cast<long long>(lista.size()));
      std::u16string linie = g.Mesaj == fxmAtributNecunoscut
                                 ? Format(u"%s (%s)", {v, n})
                                 : Format(u"%s=\"%s\" (%s)", {g.Atribut, ValoareAfisata(v), n});
      // Example: with the place "MarciFeroAcceptate" and a parameter "MarciFeroAcceptate X",
      // substr(19) appends "X"; the min guards against a shorter parameter.
      if (g.Mesaj == fxmNuExistaIn && prima.Parametri.size() >= 3 && prima.Parametri[2] != g.Unde)
        linie += u": " + prima.Parametri[2].substr(std::min(prima.Parametri[2].size(), g.Unde.size() + 1));
      scrie(u"\t" + AdaugaSugestie(linie, prima.Sugestie, texte));
      for (const std::int32_t i : lista) {
        const TFerXmlProblema& p = probleme[i];
        if (swComplet) {
          scrie(u"\t\t" + TextFaraLoc(p, texte, text));
        } else {
          const std::u16string loc = LocProblema(p);
          // The value already appears in the line above, so brief mode shows only the location and
          // uses the short detail only when there is no location.
          scrie(u"\t\t" + (loc.empty() ? DetaliuScurt(p, texte) : loc));
        }
      }
    }
  }
}

}  // namespace kavelo

#include "check/check_run.h"

#include <algorithm>
#include <string>
#include <vector>

#include "check/format_errors.h"
#include "check/json_report.h"
#include "check/text_report.h"
#include "check/version.h"
#include "import/articles_import.h"
#include "import/articles_table.h"
#include "import/context.h"
#include "import/unit_scan.h"
#include "import/xml_reader.h"
#include "platform/ascii.h"
#include "platform/exception.h"
#include "platform/files.h"
#include "platform/input_stream.h"
#include "platform/text_format.h"
#include "platform/utf.h"

namespace kavelo {

namespace {

// The articles table keeps only the fields the catalog reads, and of the
// weight chart only whether an article has one.
void PastreazaCatalog(TTabelMemorie& tabel) {
  const auto& citite = CampuriCatalog();
  for (int c = 0; c < tabel.NrCampuri(); ++c) {
    if (EgalFaraCaz(tabel.Camp(c).Nume, u"DiagramaGreutate") && tabel.Camp(c).Tip == ftBlob)
      tabel.PastreazaDoarPrezenta(c);
    else if (std::none_of(citite.begin(), citite.end(),
                          [&](std::u16string_view nume) { return EgalFaraCaz(tabel.Camp(c).Nume, nume); }))
      tabel.NuPastraValori(c);
  }
}

// The report file as the check writes it. The first failure of a write (the
// byte order mark, a full buffer, the final flush) or of the closing is kept
// instead of raised, and nothing more is written: the check and standard
// output go on, and the run ends with "cannot write the report" and that
// failure's message.
class FluxRaport : public OutputStream {
 public:
  explicit FluxRaport(std::unique_ptr<OutputStream> fisier) : FFisier(std::move(fisier)) {}

  void Write(std::string_view bytes) override {
    if (swEsuat) return;
    try {
      FFisier->Write(bytes);
    } catch (const Exceptie& e) {
      Retine(e);
    }
  }

  void Inchide() override {
    if (swEsuat) return;
    try {
      FFisier->Inchide();
    } catch (const Exceptie& e) {
      Retine(e);
    }
  }

  bool Esuat() const { return swEsuat; }
  const std::u16string& Eroare() const { return FEroare; }

 private:
  void Retine(const Exceptie& e) {
    swEsuat = true;
    FEroare = std::u16string(TaieBlancuri(e.Mesaj()));
  }

  std::unique_ptr<OutputStream> FFisier;
  bool swEsuat = false;
  std::u16string FEroare;
};

// The first bytes of a file whose XML the parser refused, and whether it holds
// nothing but blanks (spaces, tabs, line breaks, NUL bytes) after a byte
// order mark, for the hint of a file that is not XML at all. Reading stops
// soon after the first byte that is not blank. False when the file cannot be read again.
bool CitesteInceput(const std::u16string& fisier, std::string& inceput, bool& swGol) {
  inceput.clear();
  swGol = true;
  try {
    FileInputStream in(fisier);
    std::vector<char> buf(64 * 1024);
    std::uint64_t pozitie = 0;
    unsigned nealbeLaInceput = 0;  // bit k: byte k, k < 3, is not blank
    constexpr size_t kInceput = 8;
    for (size_t n; (swGol || inceput.size() < kInceput) && (n = in.Read(buf.data(), buf.size())) > 0;) {
      for (size_t i = 0; i < n && (swGol || inceput.size() < kInceput); ++i, ++pozitie) {
        const char c = buf[i];
        if (inceput.size() < kInceput) inceput.push_back(c);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\0') continue;
        if (pozitie >= 3)
          swGol = false;
        else
          nealbeLaInceput |= 1u << pozitie;
      }
    }
    // Bytes of a byte order mark are not text.
    if (swGol && nealbeLaInceput != 0) {
      const bool utf8 = inceput.starts_with("\xEF\xBB\xBF");
      const bool utf16 = inceput.starts_with("\xFF\xFE") || inceput.starts_with("\xFE\xFF");
      swGol = utf8 || (utf16 && (nealbeLaInceput & 4u) == 0);
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace

void CitesteBaza(const std::u16string& fisier, TXmlCheckBaza& baza) {
  baza = TXmlCheckBaza();
  FileInputStream in(fisier);
  TFerXmlProblema problema;
  CitesteXml(
      in,
      [&](TFerXmlNod& nod, std::int32_t ordin) {
        if (ordin == 0) {
          baza.swCitit = true;
          baza.Linie = nod.Linie;
          baza.Coloana = nod.Coloana;
          baza.swVersiune = nod.Atribut(u"FormatVersion", baza.Versiune);
          baza.swContinut = nod.Atribut(u"Content", baza.Continut);
        }
        throw EFerXmlOprire();
      },
      problema);
}

std::unique_ptr<TXmlCheckFisier> VerificaFisier(TXmlCheckTip tip, const std::u16string& fisier,
                                                const TKVTrsStringsV2& stringuri, bool swFisierArticole,
                                                const std::u16string& fisierArticole, TTabelMemorie* catalog,
                                                TXmlCheckLimba limba, const TFerXmlCatalog* catalogCitit) {
  auto r = std::make_unique<TXmlCheckFisier>();
  r->Tip = tip;
  r->Fisier = fisier;
  r->swVerificat = true;
  r->Texte = std::make_unique<TXmlCheckTexte>(stringuri, limba, tip,
                                              catalog != nullptr ? fisierArticole : std::u16string());
  if (!FisierExista(fisier)) {
    r->swFatal = true;
    r->CodFatal = u"fileNotFound";
    r->TitluFatal = u"the file does not exist";
    r->TextFatal = FormatSigur(stringuri.rsFisierulXNuExista, {fisier});
    return r;
  }
  TFerXmlContext ctx;
  std::unique_ptr<TFerXmlScriereCatalog> scriere;
  ctx.NumeSerie = NumeFaraFolder(fisier);
  ctx.NumeArticole = ctx.NumeSerie;
  try {
    CitesteBaza(fisier, r->Baza);
    FileInputStream in(fisier);
    // The first pass lists the units by a quick look; where the parser then
    // reads them otherwise, the import is done again with the parser's own
    // first pass, on a new table.
    ctx.swPas1Rapid = ScanarePermisa();
    if (tip == xctSeturiFeronerie) {
      ctx.Articole = catalog;
      ctx.Catalog = catalogCitit;
      r->PlanSeturi = ImportaSeturi(in, ctx, true);
      if (r->PlanSeturi->swReluare) {
        NumaraReluareScanare();
        ctx.swPas1Rapid = false;
        r->PlanSeturi = ImportaSeturi(in, ctx, true);
      }
    } else {
      for (;;) {
        auto tabel = TabelArticole();
        // The articles of an --articles file become the catalog of the sets:
        // the table keeps only what the catalog reads of an article, the
        // import's plan only what the table keeps, and each article is
        // written and read into the catalog as soon as it is planned.
        if (swFisierArticole) {
          PastreazaCatalog(*tabel);
          scriere = std::make_unique<TFerXmlScriereCatalog>(*tabel);
        }
        ctx.Articole = tabel.get();
        // A plain articles check needs only the outcomes.
        r->PlanArticole = ImportaArticole(in, ctx, nullptr, !swFisierArticole, scriere.get());
        r->Catalog = std::move(tabel);
        if (!r->PlanArticole->swReluare || !ctx.swPas1Rapid) break;
        NumaraReluareScanare();
        ctx.swPas1Rapid = false;
      }
    }
  } catch (const std::exception& e) {
    r->swFatal = true;
    r->CodFatal = u"cannotCheck";
    r->TitluFatal = u"the file cannot be checked";
    r->TextFatal = stringuri.rsFisierIncompatibil + u"\n" + MesajExceptie(e);
    return r;
  }

  TFerXmlProblema fatala;
  if (r->Probleme()->PrimaFatala(fatala)) {
    r->swFatal = true;
    r->swProblemaFatala = true;
    ClasificaFatala(*r, fatala);
    // A file that is not XML at all: what its first bytes say it is leads
    // to the fix better than the parser's message on them.
    std::string inceput;
    bool swGol = false;
    if ((r->CodFatal == u"notWellFormed" || r->CodFatal == u"notReadable") && CitesteInceput(fisier, inceput, swGol))
      if (std::u16string indiciu = IndiciuNuEsteXml(inceput, swGol, limba); !indiciu.empty())
        r->IndiciuFatal = std::move(indiciu);
    // The reader's own message, unlike the parser's, is worded in the report's language.
    if (r->CodFatal == u"markupTooLarge") fatala.Parametri = {r->Texte->TextUnealta(xtuMarcajPreaMare)};
    r->ProblemaFatala = fatala;
    r->TextFatal = TextProblemaAltImport(fatala, stringuri, IndiciuAltTip(tip, fisier, swFisierArticole));
    return r;
  }

  if (r->PlanSeturi) {
    const TFerXmlPlanSeturi& plan = *r->PlanSeturi;
    r->NrUnitati = plan.NrSeturi();
    r->NrRefuzate = plan.Nr(fxaRefuzat);
    r->NrAcceptate = r->NrUnitati - r->NrRefuzate;
    r->Generator = plan.Generator;
    r->Serie = plan.SerieSursa;
    r->VersiuneFormat = plan.Versiune;
  } else {
    TFerXmlPlanArticole& plan = *r->PlanArticole;
    if (swFisierArticole) {
      // The articles have become the catalog of the sets; the table holds
      // none of them.
      const TFerXmlRezultatAplicare aplicat = scriere->Incheie(plan);
      r->CatalogCitit = std::move(scriere->Catalog);
      r->NrRefuzate = aplicat.NrRefuzate;
      r->NrAcceptate = aplicat.NrNoi + aplicat.NrModificate + aplicat.NrNeschimbate;
    } else {
      r->NrRefuzate = plan.NrRefuzate;
      r->NrAcceptate = plan.Nr(fxaNou) + plan.Nr(fxaInlocuit) + plan.NrNeschimbate;
    }
    r->NrUnitati = r->NrAcceptate + r->NrRefuzate;
    r->Generator = plan.Generator;
    r->VersiuneFormat = plan.Versiune;
    plan.Articole.clear();  // only the counts and problems are needed from here on
    if (!swFisierArticole) r->Catalog.reset();
    for (const auto& p : plan.Probleme.Lista())
      if (p.Severitate == fxvEroare && p.OrdinUnitate >= 1) r->Texte->AdaugaCodRefuzat(p.EtichetaUnitate);
  }
  ColecteazaEroriFormat(*r, catalog != nullptr);
  return r;
}

std::unique_ptr<TFerXmlPlanSeturi> ImportaSeturi(InputStream& stream, const TFerXmlContext& ctx, bool swGoleste) {
  const auto tabel = TabelSeturi();
  if (swGoleste) {
    tabel->DupaPost = [](TTabelMemorie& t) { t.Goleste(); };
    tabel->swAruncaInregistrari = true;
  }
  return FerXmlImportaSeturi(stream, ctx, *tabel, nullptr, swGoleste);
}

std::unique_ptr<TXmlCheckFisier> FisierNeverificat(TXmlCheckTip tip, const std::u16string& fisier,
                                                   const TKVTrsStringsV2& stringuri, TXmlCheckLimba limba) {
  auto r = std::make_unique<TXmlCheckFisier>();
  r->Tip = tip;
  r->Fisier = fisier;
  r->swVerificat = false;
  r->MotivNeverificat = u"the file given with --articles cannot be imported (see above), so the sets are not checked";
  r->Texte = std::make_unique<TXmlCheckTexte>(stringuri, limba, tip, u"");
  return r;
}

int CodIesire(const TXmlCheckFisier* articole, const TXmlCheckFisier& principal) {
  int cod = 0;
  for (const TXmlCheckFisier* r : {articole, &principal}) {
    if (r == nullptr) continue;
    if (!r->swVerificat || r->swFatal) return 2;
    if (r->NrErori > 0 || r->NrEroriFormat() > 0) cod = 1;
  }
  return cod;
}

std::unique_ptr<OutputStream> DeschideRaport(const std::u16string& nume, std::u16string& eroare) {
  eroare.clear();
  try {
    return std::make_unique<FileOutputStream>(nume);
  } catch (const Exceptie& e) {
    eroare = std::u16string(TaieBlancuri(e.Mesaj()));
    return nullptr;
  }
}

namespace {

// One report file of the run (--report or --json-report): its stream and the
// channel on it, which borrows the stream.
struct FisierRaportDeschis {
  std::u16string Nume;
  std::unique_ptr<FluxRaport> Flux;
  std::unique_ptr<TXmlCheckIesireUtf8> Canal;
};

void ScrieEroare(TXmlCheckIesire* eroare, const std::u16string& text) {
  eroare->ScrieLinie(LinieVersiune());
  eroare->ScrieLinie(u"error: " + text);
}

// Opens the report file named by option; False (with the error written) when
// it is a file being checked or cannot be created.
bool DeschideFisierRaport(const TXmlCheckOptiuni& o, const std::u16string& optiune, const std::u16string& nume,
                          bool swBom, FisierRaportDeschis& r, TXmlCheckIesire* eroare) {
  if (RaportulEsteVerificat(o, nume, AcelasiFisier)) {
    ScrieEroare(eroare, MesajRaportVerificat(optiune, nume));
    return false;
  }
  std::u16string mesaj;
  std::unique_ptr<OutputStream> stream = DeschideRaport(nume, mesaj);
  if (!stream) {
    ScrieEroare(eroare, Format(u"cannot write the report \"%s\": %s", {nume, mesaj}));
    return false;
  }
  r.Nume = nume;
  r.Flux = std::make_unique<FluxRaport>(std::move(stream));
  r.Canal = std::make_unique<TXmlCheckIesireUtf8>(*r.Flux, swBom);
  return true;
}

// Flushes and closes a report file; False (with the error written) when a
// write or the closing failed.
bool InchideFisierRaport(FisierRaportDeschis& r, TXmlCheckIesire* eroare) {
  if (!r.Canal) return true;
  r.Canal->Goleste();
  r.Flux->Inchide();
  if (!r.Flux->Esuat()) return true;
  ScrieEroare(eroare, Format(u"cannot write the report \"%s\": %s", {r.Nume, r.Flux->Eroare()}));
  return false;
}

}  // namespace

int Verifica(const TXmlCheckOptiuni& o, TKVTrsStringsV2& stringuri, TXmlCheckIesire* iesire, TXmlCheckIesire* eroare) {
  InlocuiesteMesaje(stringuri, o.Limba);

  // Two spellings of one existing file are refused before either is emptied.
  if (!o.FisierRaportJson.empty() && !o.FisierRaport.empty() && AcelasiFisier(o.FisierRaportJson, o.FisierRaport)) {
    ScrieEroare(eroare, MesajRapoarteAcelasiFisier(o));
    return 2;
  }
  FisierRaportDeschis raport, raportJson;
  if (!o.FisierRaport.empty() &&
      !DeschideFisierRaport(o, u"--report", o.FisierRaport, o.Format == xcfText, raport, eroare))
    return 2;
  if (!o.FisierRaportJson.empty() &&
      !DeschideFisierRaport(o, u"--json-report", o.FisierRaportJson, false, raportJson, eroare))
    return 2;

  std::unique_ptr<TXmlCheckFisier> rezultatArticole, principal;
  if (o.Tip == xctSeturiFeronerie && !o.FisierArticole.empty()) {
    rezultatArticole =
        VerificaFisier(xctArticoleFeronerie, o.FisierArticole, stringuri, true, std::u16string(), nullptr, o.Limba);
    if (rezultatArticole->swVerificat && !rezultatArticole->swFatal) {
      principal = VerificaFisier(o.Tip, o.Fisier, stringuri, false, o.FisierArticole, rezultatArticole->Catalog.get(),
                                 o.Limba, rezultatArticole->CatalogCitit.get());
      principal->Texte->PreiaCoduriRefuzateCatalog(*rezultatArticole->Texte);
    } else {
      principal = FisierNeverificat(o.Tip, o.Fisier, stringuri, o.Limba);
    }
    rezultatArticole->Catalog.reset();
    rezultatArticole->CatalogCitit.reset();
  } else {
    principal = VerificaFisier(o.Tip, o.Fisier, stringuri, false, std::u16string(), nullptr, o.Limba);
  }
  const TXmlCheckFisier* articole = rezultatArticole.get();
  int cod = CodIesire(articole, *principal);

  // The full report goes to standard output (unless quiet) and to the report
  // file; a JSON report also to the --json-report file, which otherwise gets
  // its own writing of the JSON report.
  std::vector<TXmlCheckIesire*> canale;
  if (!o.swLiniste) canale.push_back(iesire);
  canale.push_back(raport.Canal.get());
  if (o.Format == xcfJson) canale.push_back(raportJson.Canal.get());
  TXmlCheckIesireMultipla tee(canale);
  if (!tee.Goala()) {
    if (o.Format == xcfJson)
      ScrieRaportJson(&tee, o, articole, false, cod, *principal);
    else
      ScrieRaportText(&tee, o, stringuri, cod, *principal, articole);
  }
  if (o.Format != xcfJson && raportJson.Canal) ScrieRaportJson(raportJson.Canal.get(), o, articole, false, cod, *principal);
  if (o.swLiniste) {
    if (o.Format == xcfJson)
      ScrieRaportJson(iesire, o, articole, true, cod, *principal);
    else
      ScrieRaportLinistit(iesire, articole, *principal);
  }

  if (!InchideFisierRaport(raport, eroare)) cod = 2;
  if (!InchideFisierRaport(raportJson, eroare)) cod = 2;
  return cod;
}

}  // namespace kavelo

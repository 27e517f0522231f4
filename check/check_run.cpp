#include "check/check_run.h"

#include <algorithm>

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
        // the table keeps only what the catalog reads of an article, and the
        // import's plan only what the table keeps.
        if (swFisierArticole) PastreazaCatalog(*tabel);
        ctx.Articole = tabel.get();
        // A plain articles check needs only the outcomes; an --articles file is
        // applied afterwards as the catalog of the sets.
        r->PlanArticole = ImportaArticole(in, ctx, nullptr, !swFisierArticole);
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
      // The articles become the catalog of the sets: the plan is written into
      // the table, the catalog is read from it, and the table's records go.
      const TFerXmlRezultatAplicare aplicat = AplicaPlanArticole(plan, *r->Catalog, false);
      r->CatalogCitit = std::make_unique<TFerXmlCatalog>(r->Catalog.get());
      r->Catalog->Goleste();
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

int Verifica(const TXmlCheckOptiuni& o, TKVTrsStringsV2& stringuri, TXmlCheckIesire* iesire, TXmlCheckIesire* eroare) {
  InlocuiesteMesaje(stringuri, o.Limba);

  // The channel borrows the stream, which outlives it.
  std::unique_ptr<FluxRaport> fluxRaport;
  std::unique_ptr<TXmlCheckIesireUtf8> raport;
  if (!o.FisierRaport.empty()) {
    if (RaportulEsteVerificat(o, AcelasiFisier)) {
      eroare->ScrieLinie(LinieVersiune());
      eroare->ScrieLinie(u"error: " + MesajRaportVerificat(o));
      return 2;
    }
    std::u16string mesaj;
    std::unique_ptr<OutputStream> stream = DeschideRaport(o.FisierRaport, mesaj);
    if (!stream) {
      eroare->ScrieLinie(LinieVersiune());
      eroare->ScrieLinie(Format(u"error: cannot write the report \"%s\": %s", {o.FisierRaport, mesaj}));
      return 2;
    }
    fluxRaport = std::make_unique<FluxRaport>(std::move(stream));
    raport = std::make_unique<TXmlCheckIesireUtf8>(*fluxRaport, o.Format == xcfText);
  }

  std::unique_ptr<TXmlCheckFisier> rezultatArticole, principal;
  if (o.Tip == xctSeturiFeronerie && !o.FisierArticole.empty()) {
    rezultatArticole =
        VerificaFisier(xctArticoleFeronerie, o.FisierArticole, stringuri, true, std::u16string(), nullptr, o.Limba);
    if (rezultatArticole->swVerificat && !rezultatArticole->swFatal)
      principal = VerificaFisier(o.Tip, o.Fisier, stringuri, false, o.FisierArticole, rezultatArticole->Catalog.get(),
                                 o.Limba, rezultatArticole->CatalogCitit.get());
    else
      principal = FisierNeverificat(o.Tip, o.Fisier, stringuri, o.Limba);
    rezultatArticole->Catalog.reset();
    rezultatArticole->CatalogCitit.reset();
  } else {
    principal = VerificaFisier(o.Tip, o.Fisier, stringuri, false, std::u16string(), nullptr, o.Limba);
  }
  const TXmlCheckFisier* articole = rezultatArticole.get();
  int cod = CodIesire(articole, *principal);

  TXmlCheckIesireMultipla tee(o.swLiniste ? std::vector<TXmlCheckIesire*>{raport.get()}
                                          : std::vector<TXmlCheckIesire*>{iesire, raport.get()});
  if (!tee.Goala()) {
    if (o.Format == xcfJson)
      ScrieRaportJson(&tee, o, articole, false, cod, *principal);
    else
      ScrieRaportText(&tee, o, stringuri, cod, *principal, articole);
  }
  if (o.swLiniste) {
    if (o.Format == xcfJson)
      ScrieRaportJson(iesire, o, articole, true, cod, *principal);
    else
      ScrieRaportLinistit(iesire, articole, *principal);
  }

  if (raport) {
    raport->Goleste();
    fluxRaport->Inchide();
    if (fluxRaport->Esuat()) {
      eroare->ScrieLinie(LinieVersiune());
      eroare->ScrieLinie(Format(u"error: cannot write the report \"%s\": %s", {o.FisierRaport, fluxRaport->Eroare()}));
      cod = 2;
    }
  }
  return cod;
}

}  // namespace kavelo

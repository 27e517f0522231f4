/*
 * Turns a single file argument into a full check command by reading only as far as the file's root
 * element. TipDeclarat runs the XML reader with a callback that throws EFerXmlOprire on its first
 * call, so reading stops there.
 */
#include "app/dropped_file.h"

#include <exception>

#include "format/lookups.h"
#include "import/first_pass.h"
#include "import/problems.h"
#include "import/xml_reader.h"
#include "platform/files.h"

namespace kavelo {

std::u16string TipDeclarat(InputStream& stream) {
  std::u16string tip;
  const TFerXmlProcUnitate radacina = [&tip](TFerXmlNod& nod, std::int32_t ordin) {
    std::u16string continut;
    if (ordin == 0 && nod.Atribut(u"Content", continut)) {
      // Ignores the spaces at both ends, but the match is case-sensitive: " HardwareSets\t"
      // counts, "hardwaresets" does not.
      const std::u16string_view t = TaieXml(continut);
      if (t == NumeContinut(fxcSeturi))
        tip = u"hardware-sets";
      else if (t == NumeContinut(fxcArticole))
        tip = u"hardware-articles";
    }
    throw EFerXmlOprire();
  };
  TFerXmlProblema problema;
  // When the reader fails, for example on a root tag that never ends, the result is empty.
  return CitesteXml(stream, radacina, problema, true) ? tip : std::u16string();
}

std::vector<std::u16string> ArgumenteDinExplorer(std::vector<std::u16string> args, bool romana) {
  if (args.size() != 1 || args[0].empty() || args[0].starts_with(u"-") || !FisierExista(args[0])) return args;
  std::u16string tip;
  try {
    FileInputStream stream(args[0]);
    tip = TipDeclarat(stream);
  } catch (const std::exception&) {
    return args;  // what cannot be read is the command line's to explain
  }
  if (tip.empty()) return args;
  std::vector<std::u16string> check{tip, args[0]};
  if (romana) check.insert(check.end(), {u"--lang", u"ro"});
  return check;
}

bool PornitDinExplorer(const std::vector<std::u16string>& args) {
  for (const std::u16string& arg : args)
    if (arg.empty() || arg.starts_with(u"-") || arg == u"hardware-sets" || arg == u"hardware-articles") return false;
  return true;
}

}  // namespace kavelo

// A file dropped on the program in Explorer (or the program double-clicked):
// the command line that checks the file with the type it declares.
#pragma once

#include <string>
#include <vector>

#include "platform/input_stream.h"

namespace kavelo {

// The type a hardware file declares with its root element's Content:
// "hardware-sets" for HardwareSets, "hardware-articles" for HardwareArticles.
// Empty when the root has no Content or another one, or when the file cannot
// be read as XML as far as its root element. Reads no further than that.
std::u16string TipDeclarat(InputStream& stream);

// The arguments of a program started from Explorer: exactly one argument
// that names an existing file whose root declares its type becomes the check
// of that file with that type (in Romanian when romana). Anything else stays
// as it is, and is then read as any command line.
std::vector<std::u16string> ArgumenteDinExplorer(std::vector<std::u16string> args, bool romana);

// Whether a program on a console of its own was started the way Explorer
// starts it: double-clicked (no argument) or with files dropped on it (only
// names, no option and no type). A console of its own with a typed command
// line (a scheduled task, a shortcut with options) is a script's run: it does
// not wait for Enter, since nobody may be there to press it.
bool PornitDinExplorer(const std::vector<std::u16string>& args);

// The last line the program writes before it waits for Enter in a window of
// its own.
inline constexpr std::u16string_view kTextApasaEnter = u"Press Enter to close this window.";

}  // namespace kavelo

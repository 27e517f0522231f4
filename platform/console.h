// The standard handles and the console: what each standard handle is, the
// write of text to a console, and the last-resort write to standard error.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/system_handle.h"

namespace kavelo {

enum class CanalStandard { Iesire, Eroare };

// What a standard handle is: none, a console (a terminal), or a stream (a
// file or a pipe).
enum class FelManer { Absent, Consola, Flux };

// The kind of the standard handle, and the handle when there is one.
FelManer ManerStandard(CanalStandard care, ManerSistem& maner);

// Writes one piece of text to a console handle. Returns the number of UTF-16
// units written (at least 1) or throws the system's error.
size_t ScrieLaConsola(ManerSistem maner, std::u16string_view piesa);

// The last resort: the text straight to the standard error handle, bypassing
// every channel, in one write whose outcome is ignored; nothing when there is
// no handle.
void ScrieEroareBruta(std::u16string_view text);

// True when the program was started the way Explorer starts a console
// program (a double-click, a file dropped on it): it is the only process on a
// console of its own, and its standard input and output are that console.
// A console shared with a parent (cmd, PowerShell, a script), a redirected
// standard handle (a program that reads the output), or no console at all:
// false. Always false on POSIX systems.
bool ConsolaProprie();

// True when the language of the system's user interface is Romanian.
bool InterfataRomana();

// Waits until Enter is pressed on standard input, or until it ends or fails.
// Keys pressed on a console before the call do not count.
void AsteaptaEnter();

// Prepares the standard handles at start-up: a closed pipe is a failed write,
// reported like any other, not the silent end of the process.
void PregatesteManereleStandard();

}  // namespace kavelo

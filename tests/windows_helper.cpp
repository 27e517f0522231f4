// For the end-to-end cases of the Windows build: starts the program under
// test in the ways a Windows process can be started but a POSIX shell (or
// wine started from one) cannot express.
//
//   windows_helper without-stdout PROGRAM ARGS...
//       runs the program with no standard output handle at all;
//   windows_helper hold-open FILE PROGRAM ARGS...
//       holds FILE open for writing (sharing reading and writing) while the
//       program runs, as an editor or an exporter still writing it would.
//
// The helper's exit code is the program's; 126 when the helper itself fails.
#include <windows.h>

#include <string>

namespace {

// One argument quoted so that the C runtime's parser gives it back unchanged.
std::wstring Citat(const std::wstring& arg) {
  if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
  std::wstring out = L"\"";
  size_t backslashes = 0;
  for (const wchar_t c : arg) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  out.append(backslashes * 2, L'\\');
  out += L'"';
  return out;
}

int Ruleaza(int argc, wchar_t** argv, bool faraIesire) {
  std::wstring linie;
  for (int i = 0; i < argc; ++i) {
    if (i > 0) linie += L' ';
    linie += Citat(argv[i]);
  }
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
  si.hStdOutput = faraIesire ? nullptr : ::GetStdHandle(STD_OUTPUT_HANDLE);
  si.hStdError = ::GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION pi{};
  if (!::CreateProcessW(argv[0], linie.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi)) return 126;
  ::WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD cod = 126;
  ::GetExitCodeProcess(pi.hProcess, &cod);
  ::CloseHandle(pi.hThread);
  ::CloseHandle(pi.hProcess);
  return static_cast<int>(cod);
}

}  // namespace

extern "C" int wmain(int argc, wchar_t** argv) {
  if (argc >= 3 && std::wstring(argv[1]) == L"without-stdout") return Ruleaza(argc - 2, argv + 2, true);
  if (argc >= 4 && std::wstring(argv[1]) == L"hold-open") {
    const HANDLE h = ::CreateFileW(argv[2], GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return 126;
    const int cod = Ruleaza(argc - 3, argv + 3, false);
    ::CloseHandle(h);
    return cod;
  }
  return 126;
}

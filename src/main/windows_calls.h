// The calls of Windows with which the Windows layer looks at a label file,
// writes its temporary file and puts it in place, and sets the console's
// colours and gives them back, on Ctrl-C too: through one table, which
// holds the system's own functions in the program, and a test's in the
// tests of that layer, so that they see what each call was given and in
// what order. Only the Windows layer and its tests include this.

#ifndef CZOLOWKI_MAIN_WINDOWS_CALLS_H_
#define CZOLOWKI_MAIN_WINDOWS_CALLS_H_

#include <windows.h>
// GetSecurityInfo, SetSecurityInfo
#include <aclapi.h>

struct WindowsCalls {
  decltype(&::GetFileAttributesW) GetFileAttributesW;
  decltype(&::CreateFileW) CreateFileW;
  decltype(&::ReOpenFile) ReOpenFile;
  decltype(&::GetFileInformationByHandle) GetFileInformationByHandle;
  decltype(&::GetFinalPathNameByHandleW) GetFinalPathNameByHandleW;
  decltype(&::GetFileInformationByHandleEx) GetFileInformationByHandleEx;
  decltype(&::SetFileInformationByHandle) SetFileInformationByHandle;
  decltype(&::GetSecurityInfo) GetSecurityInfo;
  decltype(&::GetSecurityDescriptorControl) GetSecurityDescriptorControl;
  decltype(&::SetSecurityInfo) SetSecurityInfo;
  decltype(&::LocalFree) LocalFree;
  decltype(&::WriteFile) WriteFile;
  decltype(&::CloseHandle) CloseHandle;
  decltype(&::DeleteFileW) DeleteFileW;
  decltype(&::Sleep) Sleep;
  decltype(&::SetConsoleCtrlHandler) SetConsoleCtrlHandler;
  decltype(&::GetConsoleScreenBufferInfo) GetConsoleScreenBufferInfo;
  decltype(&::SetConsoleTextAttribute) SetConsoleTextAttribute;
  decltype(&::ExitProcess) ExitProcess;
};

// The system's own calls.
extern const WindowsCalls kSystemCalls;

// The calls the layer makes: kSystemCalls, unless a test put its own.
extern const WindowsCalls* windows_calls;

#endif  // CZOLOWKI_MAIN_WINDOWS_CALLS_H_

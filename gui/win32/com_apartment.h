// COM in a single-threaded apartment on the window's thread, entered at the
// first use that expects it (the folder browser, the shell's opening of a
// file, the file dialogs) rather than at the start: entering it loads ole32
// and what it imports, which under Wine costs the start a good part of a
// bare window's.
#pragma once

// Enters the apartment on the calling thread, once; later calls return at
// once. False when COM could not be entered (the caller goes on without).
bool EnterComApartment();
// Leaves the apartment the calling thread entered, if it did.
void LeaveComApartment();

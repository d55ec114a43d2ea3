// The bare loops of the arrangement slots: the Win32 calls of the store and the apply of slot 1
// -- the walk, the process and module lists, the shell's window list, the registry keys and
// values (in a profile of their own, bare_registry.h), the short path names and the
// placements -- without any of the program's bookkeeping, as the yardstick of its figures.
#pragma once

namespace bench {

// The walk, the census, and slot 1 written anew: its monitors, its records, its settings.
void BareStore();

// A full snapshot and the census first, then slot 1, every window a record describes placed at
// the record's placement, then the search for the next named slot.
void BareApply();

// The bare loop of an apply that places each window once: the walk and the census, the slot's
// records read and compared with every window, then one placement per matched window, at the
// placement of the last record that matched it.
void BareApplyEachWindowOnce();

}  // namespace bench

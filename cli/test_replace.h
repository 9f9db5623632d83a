// A hook for the tests of the journal's identities: with
// VEXAL_TEST_REPLACE_AFTER_IDENTITY=N in the environment, right after the
// identity of the N-th file a pass renames has been taken (and before its
// rename), that file is moved aside to NAME.replaced and a new empty file is
// made under NAME, as another program could do at that moment.
#pragma once

#include "core/text.h"

void ReplaceForTestAfterIdentity(const vstring& directory, const vstring& name);

// The process-wide name registry. A function-local object rather than a global so that
// names hashed while other globals are constructed find it already built.
#include "shell/NameRegistry.h"

NameRegistry& NameRegistry::Get()
{
    static NameRegistry registry;
    return registry;
}

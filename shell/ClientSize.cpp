// The client size record.
#include "shell/ClientSize.h"

ClientSize clientSize;

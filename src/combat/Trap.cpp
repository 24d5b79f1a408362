#include "combat/Trap.h"

// A trap carries only its setting; the fighter standing in it applies the damage per second.

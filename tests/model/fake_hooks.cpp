#include "model/fake_hooks.h"

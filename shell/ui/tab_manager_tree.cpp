#include "shell/ui/tab_manager_tree.h"

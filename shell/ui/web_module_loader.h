#pragma once
// Finds the web module beside the program and loads it on demand, so a
// session of terminals alone never maps the web engine.
#include <string>

class CWebModule;

// The module's file: "libzelto_web.so" in the program's folder.
std::string WebModulePath();
// Whether the module's file is there; nothing is loaded.
bool WebModulePresent();
// The module, loaded on the first call; null with the loader's reason in
// error when it cannot be loaded.
CWebModule* LoadWebModule(std::string* error = nullptr);

#include "shell/ui/web_module_loader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <dlfcn.h>

#include "shell/ui/web_module.h"

namespace {

constexpr char kModuleFile[] = "libzelto_web.so";

} // namespace

std::string WebModulePath()
{
    return (QCoreApplication::applicationDirPath() + QStringLiteral("/") + QLatin1String(kModuleFile)).toStdString();
}

bool WebModulePresent()
{
    // Already part of the process (a program linked with it), or on disk.
    if (void* loaded = ::dlopen(kModuleFile, RTLD_NOW | RTLD_NOLOAD)) {
        ::dlclose(loaded);
        return true;
    }
    return QFileInfo(QString::fromStdString(WebModulePath())).isFile();
}

CWebModule* LoadWebModule(std::string* error)
{
    static CWebModule* module = nullptr;
    if (module)
        return module;
    // Kept open for the life of the process: its views and the engine live
    // as long as the frame.
    void* handle = ::dlopen(kModuleFile, RTLD_NOW | RTLD_NOLOAD);
    if (!handle)
        handle = ::dlopen(WebModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        if (error)
            *error = ::dlerror();
        return nullptr;
    }
    auto entry = reinterpret_cast<WebModuleEntry>(::dlsym(handle, ZELTO_WEB_MODULE_ENTRY));
    if (!entry) {
        if (error)
            *error = std::string(kModuleFile) + ": no entry " + ZELTO_WEB_MODULE_ENTRY;
        ::dlclose(handle);
        return nullptr;
    }
    module = entry();
    return module;
}

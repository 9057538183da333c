#include "platform/registry.h"

#include "platform/atomic_file.h"
#include "platform/big5.h"
#include "platform/lock_wait.h"
#include "platform/registry_hive.h"
#include "platform/user_folders.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <map>
#include <mutex>
#include <openssl/rand.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

// An open key: its hive and its path from the hive's root. Paths rather
// than tree pointers, because the tree is rebuilt whenever another process
// rewrites the file.
class RegKeyHandle {
public:
    int hive;
    std::vector<std::string> path;
    bool predefined;
};

namespace {

enum Hive { kClassesRoot, kCurrentUser, kLocalMachine, kUsers, kHiveCount };

const char* const kHiveFiles[kHiveCount] = {"hkcr.reg", "hkcu.reg", "hklm.reg", "hku.reg"};

RegKeyHandle g_roots[kHiveCount] = {
    {kClassesRoot, {}, true},
    {kCurrentUser, {}, true},
    {kLocalMachine, {}, true},
    {kUsers, {}, true},
};

// Which file a path names and when it last changed. Writers replace a hive
// by rename, so every change gives a new inode: an equal identity means the
// file was not rewritten, and reading it again can be skipped.
struct FileIdentity {
    bool valid = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    struct timespec modified = {};

    bool operator==(const FileIdentity& other) const
    {
        return valid && other.valid && device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
    }
};

FileIdentity IdentityOf(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return {};
    return {true, info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

struct HiveState {
    bool loaded = false;
    bool unreadable = false;   // writes are refused so the file is never replaced
    std::string bytes;         // the file contents the tree was built from
    FileIdentity identity;     // of the file when bytes were read or written
    RegistryHive tree;
};

std::mutex g_mutex;
std::map<std::string, HiveState> g_states;   // by hive file path
std::vector<std::string> g_problems;

std::string HiveFolder() { return UserConfigFolder() + "registry"; }

std::string HivePath(int hive) { return HiveFolder() + "/" + kHiveFiles[hive]; }

// Serialises writers across processes; the lock file is never replaced, the
// hive file is (by rename), so the lock sits on its own file. The wait is
// bounded: a writer stopped while holding it must not hang all the others.
class HiveLock : public FileLock {
public:
    explicit HiveLock(const std::string& path)
        : FileLock(MakeDirectories(HiveFolder(), 0700) ? path + ".lock" : std::string(), O_RDWR | O_CREAT)
    {
    }
};

std::string NewGuid()
{
    uint8_t b[16];
    if (RAND_bytes(b, sizeof b) != 1)
        return {};
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);
    char text[40];
    std::snprintf(text, sizeof text, "{%02X%02X%02X%02X-%02X%02X-%02X%02X-%02X%02X-%02X%02X%02X%02X%02X%02X}", b[0],
                  b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

void SetString(RegistryHive& tree, std::string_view key, std::string_view name, const std::string& text)
{
    bool created = false;
    std::vector<uint8_t> data(text.begin(), text.end());
    data.push_back(0);
    RegistryHive::SetValue(*tree.Create(RegistryHive::SplitPath(key), &created), name, REG_SZ, std::move(data));
}

constexpr std::string_view kShellFolders = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";
constexpr std::string_view kIdentities = "Identities";

bool HasValue(const RegistryHive& tree, std::string_view key, std::string_view name)
{
    const RegistryHive::Key* node = tree.Find(RegistryHive::SplitPath(key));
    return node && RegistryHive::FindValue(*node, name);
}

// What the platform itself holds in a user's hive, whenever it is missing:
// start-up cannot go on without the Favorites folder.
bool LacksSeeds(const RegistryHive& tree)
{
    return !HasValue(tree, kShellFolders, "Favorites") || !HasValue(tree, kIdentities, "Default User ID");
}

void AddMissingSeeds(RegistryHive& tree)
{
    if (!HasValue(tree, kShellFolders, "Favorites")) {
        const std::string favorites = UserDataFolder() + "Favorites/";
        MakeDirectories(favorites.substr(0, favorites.size() - 1), 0700);
        SetString(tree, kShellFolders, "Favorites", favorites);
    }
    if (!HasValue(tree, kIdentities, "Default User ID"))
        SetString(tree, kIdentities, "Default User ID", NewGuid());
}

// The problems are shown in message boxes, which take CP950 text.
void Report(const std::string& utf8)
{
    g_problems.push_back(Utf8ToBig5(utf8));
}

// recovered: null when nothing of the file could be used.
bool MoveAside(const std::string& path, const std::string& why, const RegistryHive::RecoveryCounts* recovered)
{
    const std::string target = DamagedCopyName(path);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        Report("設定檔 " + path + " 無法讀取（" + why + "），也無法移到一旁。");
        return false;
    }
    std::string text = "設定檔 " + path + " 已損壞（" + why + "）。";
    if (recovered) {
        text += "已救回 " + std::to_string(recovered->kept) + " 個值。";
        if (recovered->leftOut > 0)
            text += "損壞處之後、下一個機碼之前的 " + std::to_string(recovered->leftOut)
                    + " 個值無法確定屬於哪個機碼，因此未採用。";
    } else {
        text += "其中的值都無法採用，已另建新的設定檔。";
    }
    Report(text + "損壞的原檔保留為 " + target + "。");
    return true;
}

// Brings state up to date with the file. Reads go without the file lock
// (writers replace the file by rename, so a read sees a whole file); what
// changes the file (seeding, moving a damaged file aside) happens under it.
void Refresh(int hive, const std::string& path, HiveState& state, bool locked)
{
    // Taken before reading: a change between the two only makes the next
    // call read again.
    const FileIdentity identity = IdentityOf(path);
    if (state.loaded && !state.unreadable && identity == state.identity)
        return;
    std::string contents;
    const FileRead read = ReadWholeFile(path, &contents);
    if (read == FileRead::Failed) {
        if (!state.unreadable)
            Report("設定檔 " + path + " 無法讀取（" + std::strerror(errno) + "）。");
        state.unreadable = true;
        state.loaded = true;
        return;
    }
    state.unreadable = false;
    if (state.loaded && read == FileRead::Ok && contents == state.bytes && !contents.empty()) {
        state.identity = identity;
        return;
    }
    // An empty file is taken for a missing one.
    RegistryHive tree;
    std::string damage;
    bool damaged = false;
    bool recovered = false;
    RegistryHive::RecoveryCounts counts;
    if (!contents.empty()) {
        if (auto parsed = RegistryHive::Parse(contents, &damage)) {
            tree = std::move(*parsed);
        } else if (auto rescued = RegistryHive::Recover(contents, &damage, &counts)) {
            tree = std::move(*rescued);
            damaged = recovered = true;
        } else {
            damaged = true;
        }
    }
    const bool seed = hive == kCurrentUser && LacksSeeds(tree);
    if (!damaged && !seed) {
        state.tree = std::move(tree);
        state.bytes = std::move(contents);
        state.identity = state.bytes.empty() ? FileIdentity{} : identity;
        state.loaded = true;
        return;
    }
    if (!locked) {
        HiveLock lock(path);
        if (lock.Held()) {
            Refresh(hive, path, state, true);
            return;
        }
        // Another writer holds the file: work from what could be read and
        // try again at the next call.
        if (seed)
            AddMissingSeeds(tree);
        state.tree = std::move(tree);
        state.bytes.clear();
        state.identity = {};
        state.loaded = true;
        return;
    }
    if (damaged && !MoveAside(path, damage, recovered ? &counts : nullptr)) {
        state.tree = std::move(tree);
        state.bytes.clear();
        state.unreadable = true;
        state.loaded = true;
        return;
    }
    if (seed)
        AddMissingSeeds(tree);
    const std::string text = tree.Serialize();
    std::string error;
    if (WriteFileAtomically(path, text, 0600, &error)) {
        state.bytes = text;
        state.identity = IdentityOf(path);
    } else {
        Report("設定檔 " + path + " 無法寫入（" + error + "）。");
        state.bytes.clear();
        state.identity = {};
    }
    state.tree = std::move(tree);
    state.loaded = true;
}

HiveState& Current(const RegKeyHandle* key)
{
    const std::string path = HivePath(key->hive);
    HiveState& state = g_states[path];
    Refresh(key->hive, path, state, false);
    return state;
}

// One locked read-modify-write of a hive file: lock, re-read, apply, write
// a temporary file, fsync, rename, unlock. change says whether it changed
// anything; an unchanged hive is not rewritten.
long Modify(const RegKeyHandle* key, const std::function<long(RegistryHive&, bool*)>& change)
{
    const std::string path = HivePath(key->hive);
    HiveLock lock(path);
    if (!lock.Held())
        return lock.TimedOut() ? ERROR_WRITE_FAULT : ERROR_ACCESS_DENIED;
    HiveState& state = g_states[path];
    Refresh(key->hive, path, state, true);
    if (state.unreadable)
        return ERROR_ACCESS_DENIED;
    RemoveTemporaries(path);
    bool changed = false;
    long rc = change(state.tree, &changed);
    if (rc != ERROR_SUCCESS || !changed)
        return rc;
    const std::string text = state.tree.Serialize();
    if (WriteFileAtomically(path, text, 0600)) {
        state.bytes = text;
        // Nobody else writes while the lock is held.
        state.identity = IdentityOf(path);
        return ERROR_SUCCESS;
    }
    // Put the tree back the way the file still is.
    auto old = state.bytes.empty() ? std::optional<RegistryHive>(RegistryHive()) : RegistryHive::Parse(state.bytes);
    state.tree = old ? std::move(*old) : RegistryHive();
    return ERROR_WRITE_FAULT;
}

std::vector<std::string> JoinPath(const RegKeyHandle* root, std::string_view subKey)
{
    std::vector<std::string> path = root->path;
    for (auto& part : RegistryHive::SplitPath(subKey))
        path.push_back(std::move(part));
    return path;
}

} // namespace

HKEY const HKEY_CLASSES_ROOT = &g_roots[kClassesRoot];
HKEY const HKEY_CURRENT_USER = &g_roots[kCurrentUser];
HKEY const HKEY_LOCAL_MACHINE = &g_roots[kLocalMachine];
HKEY const HKEY_USERS = &g_roots[kUsers];

long RegOpenKeyEx(HKEY root, std::string_view subKey, HKEY* result)
{
    if (!root)
        return ERROR_INVALID_HANDLE;
    if (!result)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard guard(g_mutex);
    const HiveState& state = Current(root);
    std::vector<std::string> path = JoinPath(root, subKey);
    if (!state.tree.Find(path))
        return ERROR_FILE_NOT_FOUND;
    *result = new RegKeyHandle{root->hive, std::move(path), false};
    return ERROR_SUCCESS;
}

long RegCreateKeyEx(HKEY root, std::string_view subKey, HKEY* result)
{
    if (!root)
        return ERROR_INVALID_HANDLE;
    if (!result)
        return ERROR_INVALID_PARAMETER;
    std::vector<std::string> path = JoinPath(root, subKey);
    if (path.size() > RegistryHive::kMaxDepth)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard guard(g_mutex);
    const long rc = Modify(root, [&](RegistryHive& tree, bool* changed) -> long {
        if (!tree.Find(root->path))
            return ERROR_KEY_DELETED;
        tree.Create(path, changed);
        return ERROR_SUCCESS;
    });
    if (rc == ERROR_SUCCESS)
        *result = new RegKeyHandle{root->hive, std::move(path), false};
    return rc;
}

long RegCloseKey(HKEY key)
{
    if (!key)
        return ERROR_INVALID_HANDLE;
    if (!key->predefined)
        delete key;
    return ERROR_SUCCESS;
}

long RegDeleteKey(HKEY root, std::string_view subKey)
{
    if (!root)
        return ERROR_INVALID_HANDLE;
    std::lock_guard guard(g_mutex);
    const std::vector<std::string> path = JoinPath(root, subKey);
    if (path.empty())
        return ERROR_ACCESS_DENIED;
    return Modify(root, [&](RegistryHive& tree, bool* changed) -> long {
        const RegistryHive::Key* key = tree.Find(path);
        if (!key)
            return ERROR_FILE_NOT_FOUND;
        if (!key->subkeys.empty())
            return ERROR_KEY_HAS_CHILDREN;
        *changed = tree.Remove(path);
        return ERROR_SUCCESS;
    });
}

long RegDeleteTree(HKEY root, std::string_view subKey)
{
    if (!root)
        return ERROR_INVALID_HANDLE;
    std::lock_guard guard(g_mutex);
    const std::vector<std::string> path = JoinPath(root, subKey);
    const bool keepKey = RegistryHive::SplitPath(subKey).empty();
    return Modify(root, [&](RegistryHive& tree, bool* changed) -> long {
        RegistryHive::Key* key = tree.Find(path);
        if (!key)
            return ERROR_FILE_NOT_FOUND;
        // With no subkey named, the key itself stays and is emptied.
        if (keepKey) {
            *changed = !key->values.empty() || !key->subkeys.empty();
            key->values.clear();
            key->subkeys.clear();
        } else {
            *changed = tree.Remove(path);
        }
        return ERROR_SUCCESS;
    });
}

long RegQueryValueEx(HKEY key, std::string_view name, uint32_t* type, uint8_t* data, uint32_t* size)
{
    if (!key)
        return ERROR_INVALID_HANDLE;
    if (data && !size)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard guard(g_mutex);
    const HiveState& state = Current(key);
    const RegistryHive::Key* node = state.tree.Find(key->path);
    if (!node)
        return key->predefined ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED;
    const RegistryHive::Value* value = RegistryHive::FindValue(*node, name);
    if (!value)
        return ERROR_FILE_NOT_FOUND;
    if (type)
        *type = value->type;
    if (!size)
        return ERROR_SUCCESS;
    const uint32_t capacity = *size;
    *size = static_cast<uint32_t>(value->data.size());
    if (!data)
        return ERROR_SUCCESS;
    if (value->data.size() > capacity)
        return ERROR_MORE_DATA;
    if (!value->data.empty())
        std::memcpy(data, value->data.data(), value->data.size());
    return ERROR_SUCCESS;
}

long RegSetValueEx(HKEY key, std::string_view name, uint32_t type, const uint8_t* data, uint32_t size)
{
    if (!key)
        return ERROR_INVALID_HANDLE;
    if (!data && size > 0)
        return ERROR_INVALID_PARAMETER;
    std::lock_guard guard(g_mutex);
    std::vector<uint8_t> bytes(data, data + size);
    return Modify(key, [&](RegistryHive& tree, bool* changed) -> long {
        RegistryHive::Key* node = tree.Find(key->path);
        if (!node)
            return ERROR_KEY_DELETED;
        const RegistryHive::Value* old = RegistryHive::FindValue(*node, name);
        *changed = !old || old->type != type || old->data != bytes;
        if (*changed)
            RegistryHive::SetValue(*node, name, type, std::move(bytes));
        return ERROR_SUCCESS;
    });
}

long RegDeleteValue(HKEY key, std::string_view name)
{
    if (!key)
        return ERROR_INVALID_HANDLE;
    std::lock_guard guard(g_mutex);
    return Modify(key, [&](RegistryHive& tree, bool* changed) -> long {
        RegistryHive::Key* node = tree.Find(key->path);
        if (!node)
            return ERROR_KEY_DELETED;
        *changed = RegistryHive::RemoveValue(*node, name);
        return *changed ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
    });
}

long RegEnumValue(HKEY key, uint32_t index, std::string* name, uint32_t* type, std::vector<uint8_t>* data)
{
    if (!key)
        return ERROR_INVALID_HANDLE;
    std::lock_guard guard(g_mutex);
    const HiveState& state = Current(key);
    const RegistryHive::Key* node = state.tree.Find(key->path);
    if (!node)
        return key->predefined ? ERROR_NO_MORE_ITEMS : ERROR_KEY_DELETED;
    if (index >= node->values.size())
        return ERROR_NO_MORE_ITEMS;
    const RegistryHive::Value& value = node->values[index];
    if (name)
        *name = value.name;
    if (type)
        *type = value.type;
    if (data)
        *data = value.data;
    return ERROR_SUCCESS;
}

long RegEnumKeyEx(HKEY key, uint32_t index, std::string* name)
{
    if (!key)
        return ERROR_INVALID_HANDLE;
    std::lock_guard guard(g_mutex);
    const HiveState& state = Current(key);
    const RegistryHive::Key* node = state.tree.Find(key->path);
    if (!node)
        return key->predefined ? ERROR_NO_MORE_ITEMS : ERROR_KEY_DELETED;
    if (index >= node->subkeys.size())
        return ERROR_NO_MORE_ITEMS;
    if (name)
        *name = node->subkeys[index].name;
    return ERROR_SUCCESS;
}

std::vector<std::string> TakeRegistryProblems()
{
    std::lock_guard guard(g_mutex);
    std::vector<std::string> problems;
    problems.swap(g_problems);
    return problems;
}

std::string RegistryHiveFile(HKEY root)
{
    if (!root || !root->predefined)
        return {};
    return HivePath(root->hive);
}

} // namespace platform

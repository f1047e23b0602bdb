/*
 * Wraps SQLite's default file system and makes chosen database writes fail. A Scope registers the
 * wrapper as the default, so connections opened without naming a file system go through it; Open
 * then places a wrapped file behind our own, and the file methods forward to that one. Write
 * counts and may fail, Truncate fails only once a lasting fault has struck, and the rest pass
 * through or adapt to what the wrapped file offers. Counter and armed fault live in one global
 * state, which is why only one scope may exist at a time.
 */
#include "FaultVfs.h"

#include <stdexcept>

namespace FaultVfs {

namespace {

struct State {
    sqlite3_vfs* base = nullptr;  // the default file system the scope wraps
    bool active = false;
    // Writes tried since the scope began or FailWrite was last called, including those made to
    // fail.
    int writes = 0;
    int failAt = 0;  // 0: no failure armed
    int code = SQLITE_OK;
    // The fault lasts: writes after the failAt-th fail too, and so does Truncate.
    bool andAfter = false;
    // Stays set after Disarm, so a test can still ask whether the fault really struck.
    bool failed = false;
};

State state;

// Counts a write and tells whether it must fail.
int NextWriteFails() {
    // Counted before the comparison, so the first write is number 1. With failAt 3, writes 1 and 2
    // pass and 3 fails; write 4 passes again unless andAfter is set.
    ++state.writes;
    if (state.failAt <= 0) return SQLITE_OK;
    if (state.writes == state.failAt || (state.andAfter && state.writes > state.failAt)) {
        state.failed = true;
        return state.code;
    }
    return SQLITE_OK;
}

// True once a lasting fault has struck. It only looks at the counter, so asking does not use up a
// write.
bool Broken() { return state.andAfter && state.failAt > 0 && state.writes >= state.failAt; }

// Our file comes first, the wrapped file of the base file system right after it.
struct File {
    // Must stay the first member: SQLite knows only a sqlite3_file pointer, and Real() casts that
    // same address back to File.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }
const sqlite3_io_methods* RealMethods(sqlite3_file* file) { return Real(file)->pMethods; }

int Close(sqlite3_file* f) { return RealMethods(f)->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return RealMethods(f)->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    // The fault is returned before anything is forwarded, so a failed write leaves the wrapped
    // file untouched.
    if (const int rc = NextWriteFails(); rc != SQLITE_OK) return rc;
    return RealMethods(f)->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    // A full disk keeps its own code; any other fault is reported as a truncate error, since the
    // armed code describes a write.
    if (Broken()) return state.code == SQLITE_FULL ? SQLITE_FULL : SQLITE_IOERR_TRUNCATE;
    return RealMethods(f)->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) { return RealMethods(f)->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return RealMethods(f)->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return RealMethods(f)->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return RealMethods(f)->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return RealMethods(f)->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return RealMethods(f)->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return RealMethods(f)->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return RealMethods(f)->xDeviceCharacteristics(Real(f)); }

// Shared memory (WAL) and memory-mapped reads, when the wrapped file offers them.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    // Our method table claims version 3, so SQLite may call this even when the wrapped file is
    // older. A version 1 table has no shared memory members, and reading them would go past its
    // end.
    if (RealMethods(f)->iVersion < 2) return SQLITE_IOERR_SHMMAP;
    return RealMethods(f)->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    if (RealMethods(f)->iVersion < 2) return SQLITE_IOERR_SHMLOCK;
    return RealMethods(f)->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    if (RealMethods(f)->iVersion >= 2) RealMethods(f)->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    // A file without shared memory never had a region mapped, so there is nothing to undo and this
    // succeeds.
    if (RealMethods(f)->iVersion < 2) return SQLITE_OK;
    return RealMethods(f)->xShmUnmap(Real(f), deleteFlag);
}
// Mapped pages are never handed out, so that every write goes through Write.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    // Success with a null pointer tells SQLite that no mapping is available, and it falls back to
    // xRead.
    return SQLITE_OK;
}
int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

const sqlite3_io_methods methods = {
    .iVersion = 3,
    .xClose = Close,
    .xRead = Read,
    .xWrite = Write,
    .xTruncate = Truncate,
    .xSync = Sync,
    .xFileSize = FileSize,
    .xLock = Lock,
    .xUnlock = Unlock,
    .xCheckReservedLock = CheckReservedLock,
    .xFileControl = FileControl,
    .xSectorSize = SectorSize,
    .xDeviceCharacteristics = DeviceCharacteristics,
    .xShmMap = ShmMap,
    .xShmLock = ShmLock,
    .xShmBarrier = ShmBarrier,
    .xShmUnmap = ShmUnmap,
    .xFetch = Fetch,
    .xUnfetch = Unfetch,
};

// SQLite allocates szOsFile bytes for the file, and the wrapped file's part begins right after our
// File. Our methods are cleared first, so a failed open does not leave an arbitrary pointer
// behind.
int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* ours = reinterpret_cast<File*>(file);
    ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
    ours->base.pMethods = nullptr;
    // The base file system is passed its own object, not ours, since its functions may rely on the
    // fields of that object. The forwarding functions below do the same.
    const int rc = state.base->xOpen(state.base, name, ours->real, flags, outFlags);
    // SQLite calls Close only on a file whose methods are set.
    if (ours->real->pMethods) ours->base.pMethods = &methods;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) { return state.base->xDelete(state.base, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return state.base->xAccess(state.base, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return state.base->xFullPathname(state.base, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return state.base->xDlOpen(state.base, name); }
void DlError(sqlite3_vfs*, int size, char* out) { state.base->xDlError(state.base, size, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return state.base->xDlSym(state.base, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) { state.base->xDlClose(state.base, handle); }
int Randomness(sqlite3_vfs*, int size, char* out) { return state.base->xRandomness(state.base, size, out); }
int Sleep(sqlite3_vfs*, int microseconds) { return state.base->xSleep(state.base, microseconds); }
int CurrentTime(sqlite3_vfs*, double* out) { return state.base->xCurrentTime(state.base, out); }
int GetLastError(sqlite3_vfs*, int size, char* out) {
    return state.base->xGetLastError ? state.base->xGetLastError(state.base, size, out) : 0;
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    if (state.base->iVersion >= 2 && state.base->xCurrentTimeInt64)
        return state.base->xCurrentTimeInt64(state.base, out);
    // Older file systems give the time only as a Julian day number. A day has 86,400,000
    // milliseconds, so half a day becomes 43,200,000.
    double days = 0;
    const int rc = state.base->xCurrentTime(state.base, &days);
    *out = sqlite3_int64(days * 86400000.0);
    return rc;
}

// Not const, because SQLite links registered file systems through pNext and the sizes are filled
// in at run time. Version 2 includes xCurrentTimeInt64 but not the system call members, which are
// left null.
sqlite3_vfs vfs = {
    .iVersion = 2,
    .szOsFile = 0,  // set when a scope begins, from the wrapped file system
    .mxPathname = 0,
    .pNext = nullptr,
    .zName = Name,
    .pAppData = nullptr,
    .xOpen = Open,
    .xDelete = Delete,
    .xAccess = Access,
    .xFullPathname = FullPathname,
    .xDlOpen = DlOpen,
    .xDlError = DlError,
    .xDlSym = DlSym,
    .xDlClose = DlClose,
    .xRandomness = Randomness,
    .xSleep = Sleep,
    .xCurrentTime = CurrentTime,
    .xGetLastError = GetLastError,
    .xCurrentTimeInt64 = CurrentTimeInt64,
    .xSetSystemCall = nullptr,
    .xGetSystemCall = nullptr,
    .xNextSystemCall = nullptr,
};

}  // namespace

Scope::Scope() {
    if (state.active) throw std::logic_error("a fault file system scope is already active");
    sqlite3_initialize();
    // Has to be looked up before our own is registered; afterwards the default would be this
    // wrapper, and its calls would forward to themselves.
    state.base = sqlite3_vfs_find(nullptr);
    if (!state.base) throw std::runtime_error("SQLite has no default file system");
    // Room for both files in one block: if File took 16 bytes and the wrapped one 120, SQLite
    // would allocate 136. Too small a size would let the wrapped file write past the block.
    vfs.szOsFile = int(sizeof(File)) + state.base->szOsFile;
    vfs.mxPathname = state.base->mxPathname;
    if (sqlite3_vfs_register(&vfs, 1) != SQLITE_OK)
        throw std::runtime_error("the fault file system cannot be registered");
    // Set only after registration succeeded, so a constructor that throws does not block the next
    // scope.
    state.active = true;
    state.writes = 0;
    Disarm();
    state.failed = false;
}

// Connections opened from here on use the base file system directly. Files still open keep our
// methods, and their writes go on being counted.
Scope::~Scope() {
    Disarm();
    sqlite3_vfs_unregister(&vfs);
    // Unregistering the default leaves SQLite to pick any other; put the wrapped one back.
    sqlite3_vfs_register(state.base, 1);
    state.active = false;
}

// Restarts the count, so nth is relative to this call and starts at 1: FailWrite(1, ...) hits the
// very next write. An nth of 0 or less arms nothing. The Fault value is used directly as the
// SQLite result code.
void Scope::FailWrite(int nth, Fault fault, bool andAfter) {
    state.writes = 0;
    state.failAt = nth;
    state.code = int(fault);
    state.andAfter = andAfter;
    state.failed = false;
}

// Leaves the count and the failed flag alone, so Writes() and Failed() still describe the run that
// just ended.
void Scope::Disarm() {
    state.failAt = 0;
    state.andAfter = false;
}

int Scope::Writes() const { return state.writes; }
bool Scope::Failed() const { return state.failed; }

}  // namespace FaultVfs

#pragma once

// A SQLite VFS, registered over the default one, that behaves like a disk with a volatile write
// cache: every write or truncation of a database, journal or log file stays pending until that
// file is synced, and a simulated power cut drops or tears whatever is still pending. Reads see the
// pending writes, as they would through the operating system's cache.
//
// The cut comes at the N-th write, truncation or sync (counted over all files from Arm()); that
// call and every later one fails as on a dead disk. What is on the real files afterwards is what a
// disk would hold after the power came back; check it with the default VFS once the guard is gone.

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <new>
#include <random>
#include <string>
#include <vector>

class PowerCutVfs {
 public:
  /// What a cut does to each pending write.
  enum class Cut {
    kDrop,  ///< nothing pending reaches the disk
    kTear,  ///< each pending write reaches it whole, not at all, or as a random subset of sectors
  };

  /// Registers the VFS as the default for the guard's life.
  PowerCutVfs() {
    State& s = St();
    s = State{};
    s.real = sqlite3_vfs_find(nullptr);
    vfs_ = *s.real;
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + s.real->szOsFile;
    vfs_.zName = "powercut";
    vfs_.pNext = nullptr;
    vfs_.xOpen = &Open;
    vfs_.xDelete = &Delete;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~PowerCutVfs() {
    FlushAll();
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(St().real, 1);
  }
  PowerCutVfs(const PowerCutVfs&) = delete;
  PowerCutVfs& operator=(const PowerCutVfs&) = delete;

  /// The power goes at the cutAt-th write, truncation or sync from now (from 1; 0: never).
  static void Arm(int cutAt, Cut how, std::uint32_t seed) {
    State& s = St();
    s.cutAt = cutAt;
    s.how = how;
    s.random.seed(seed);
    s.calls = 0;
    s.dead = false;
  }
  /// Writes, truncations and syncs since Arm().
  static int Calls() { return St().calls; }
  /// True once the power has gone.
  static bool Dead() { return St().dead; }

 private:
  struct Op {
    bool truncate = false;
    sqlite3_int64 offset = 0;  // truncate: the new size
    std::string data;
  };
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
    bool buffered;
    std::string path;
  };
  struct State {
    sqlite3_vfs* real = nullptr;
    std::map<std::string, std::vector<Op>> pending;
    int cutAt = 0;
    int calls = 0;
    bool dead = false;
    Cut how = Cut::kDrop;
    std::mt19937 random;
  };
  static State& St() {
    static State state;
    return state;
  }

  // Applies ops to the real file as the disk would; keep(i, sector) says which sectors land.
  template <typename Keep>
  static void Apply(const std::string& path, const std::vector<Op>& ops, Keep keep) {
    const int fd = ::open(path.c_str(), O_WRONLY);
    if (fd < 0) return;
    for (std::size_t i = 0; i < ops.size(); ++i) {
      const Op& op = ops[i];
      if (op.truncate) {
        if (keep(i, 0) && ::ftruncate(fd, op.offset) != 0) break;
        continue;
      }
      constexpr std::size_t kSector = 512;
      for (std::size_t at = 0; at < op.data.size(); at += kSector) {
        if (!keep(i, at / kSector)) continue;
        const std::size_t n = std::min(kSector, op.data.size() - at);
        if (::pwrite(fd, op.data.data() + at, n, static_cast<off_t>(op.offset) + static_cast<off_t>(at)) < 0)
          break;
      }
    }
    ::close(fd);
  }

  static void FlushAll() {
    State& s = St();
    for (auto& [path, ops] : s.pending) Apply(path, ops, [](std::size_t, std::size_t) { return true; });
    s.pending.clear();
  }

  static void PowerCut() {
    State& s = St();
    s.dead = true;
    for (auto& [path, ops] : s.pending) {
      if (s.how == Cut::kDrop) continue;
      // Per write: 0 lands whole, 1 is lost, 2 is torn sector by sector.
      std::vector<int> fate(ops.size());
      for (int& f : fate) f = static_cast<int>(s.random() % 3);
      std::map<std::pair<std::size_t, std::size_t>, bool> torn;
      Apply(path, ops, [&](std::size_t i, std::size_t sector) {
        if (fate[i] != 2) return fate[i] == 0;
        auto [it, fresh] = torn.try_emplace({i, sector}, false);
        if (fresh) it->second = s.random() % 2 == 0;
        return it->second;
      });
    }
    s.pending.clear();
  }

  // Counts one write, truncation or sync; true when the disk is dead for it.
  static bool Fails() {
    State& s = St();
    if (s.dead) return true;
    if (++s.calls == s.cutAt) PowerCut();
    return s.dead;
  }

  static File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

  static int Close(sqlite3_file* f) {
    File* file = Of(f);
    const int rc = file->real->pMethods ? file->real->pMethods->xClose(file->real) : SQLITE_OK;
    file->path.~basic_string();
    return rc;
  }

  static sqlite3_int64 RealSize(File* file) {
    sqlite3_int64 size = 0;
    if (file->real->pMethods->xFileSize(file->real, &size) != SQLITE_OK) size = 0;
    return size;
  }

  static sqlite3_int64 LogicalSize(File* file) {
    sqlite3_int64 size = RealSize(file);
    for (const Op& op : St().pending[file->path]) {
      size = op.truncate
                 ? op.offset
                 : std::max<sqlite3_int64>(size, op.offset + static_cast<sqlite3_int64>(op.data.size()));
    }
    return size;
  }

  static int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    File* file = Of(f);
    const int rc = file->real->pMethods->xRead(file->real, out, amount, offset);
    if (!file->buffered || (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ)) return rc;
    auto* bytes = static_cast<char*>(out);
    sqlite3_int64 size = RealSize(file);
    const sqlite3_int64 end = offset + amount;
    for (const Op& op : St().pending[file->path]) {
      if (op.truncate) {
        for (sqlite3_int64 at = std::max(op.offset, offset); at < end; ++at) bytes[at - offset] = 0;
        size = op.offset;
        continue;
      }
      const sqlite3_int64 from = std::max(op.offset, offset);
      const sqlite3_int64 to = std::min(op.offset + static_cast<sqlite3_int64>(op.data.size()), end);
      if (from < to)
        std::memcpy(bytes + (from - offset), op.data.data() + (from - op.offset),
                    static_cast<std::size_t>(to - from));
      size = std::max<sqlite3_int64>(size, op.offset + static_cast<sqlite3_int64>(op.data.size()));
    }
    if (end <= size) return SQLITE_OK;
    for (sqlite3_int64 at = std::max(size, offset); at < end; ++at) bytes[at - offset] = 0;
    return SQLITE_IOERR_SHORT_READ;
  }

  static int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    File* file = Of(f);
    if (!file->buffered) return file->real->pMethods->xWrite(file->real, data, amount, offset);
    if (Fails()) return SQLITE_IOERR_WRITE;
    St().pending[file->path].push_back(
        {false, offset, std::string(static_cast<const char*>(data), static_cast<std::size_t>(amount))});
    return SQLITE_OK;
  }

  static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    File* file = Of(f);
    if (!file->buffered) return file->real->pMethods->xTruncate(file->real, size);
    if (Fails()) return SQLITE_IOERR_TRUNCATE;
    St().pending[file->path].push_back({true, size, {}});
    return SQLITE_OK;
  }

  static int Sync(sqlite3_file* f, int flags) {
    File* file = Of(f);
    if (!file->buffered) return file->real->pMethods->xSync(file->real, flags);
    if (Fails()) return SQLITE_IOERR_FSYNC;
    State& s = St();
    Apply(file->path, s.pending[file->path], [](std::size_t, std::size_t) { return true; });
    s.pending.erase(file->path);
    return SQLITE_OK;
  }

  static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    File* file = Of(f);
    if (!file->buffered) return file->real->pMethods->xFileSize(file->real, size);
    *size = LogicalSize(file);
    return SQLITE_OK;
  }

  static int Lock(sqlite3_file* f, int level) { return Of(f)->real->pMethods->xLock(Of(f)->real, level); }
  static int Unlock(sqlite3_file* f, int level) { return Of(f)->real->pMethods->xUnlock(Of(f)->real, level); }
  static int CheckReservedLock(sqlite3_file* f, int* out) {
    return Of(f)->real->pMethods->xCheckReservedLock(Of(f)->real, out);
  }
  static int FileControl(sqlite3_file* f, int op, void* arg) {
    // Size hints would grow the real file behind the pending writes' back.
    if (op == SQLITE_FCNTL_SIZE_HINT || op == SQLITE_FCNTL_CHUNK_SIZE) return SQLITE_NOTFOUND;
    return Of(f)->real->pMethods->xFileControl(Of(f)->real, op, arg);
  }
  static int SectorSize(sqlite3_file* f) { return Of(f)->real->pMethods->xSectorSize(Of(f)->real); }
  static int DeviceCharacteristics(sqlite3_file* f) {
    return Of(f)->real->pMethods->xDeviceCharacteristics(Of(f)->real);
  }
  static int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return Of(f)->real->pMethods->xShmMap(Of(f)->real, page, size, extend, out);
  }
  static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Of(f)->real->pMethods->xShmLock(Of(f)->real, offset, n, flags);
  }
  static void ShmBarrier(sqlite3_file* f) { Of(f)->real->pMethods->xShmBarrier(Of(f)->real); }
  static int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Of(f)->real->pMethods->xShmUnmap(Of(f)->real, deleteFlag);
  }
  // No memory-mapped pages: every read goes through Read, which sees the pending writes.
  static int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    return SQLITE_OK;
  }
  static int Unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

  static const sqlite3_io_methods* Methods() {
    static const sqlite3_io_methods methods = {3,
                                               &Close,
                                               &Read,
                                               &Write,
                                               &Truncate,
                                               &Sync,
                                               &FileSize,
                                               &Lock,
                                               &Unlock,
                                               &CheckReservedLock,
                                               &FileControl,
                                               &SectorSize,
                                               &DeviceCharacteristics,
                                               &ShmMap,
                                               &ShmLock,
                                               &ShmBarrier,
                                               &ShmUnmap,
                                               &Fetch,
                                               &Unfetch};
    return &methods;
  }

  static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    State& s = St();
    File* file = Of(f);
    file->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + sizeof(File));
    file->real->pMethods = nullptr;
    const int rc = s.real->xOpen(s.real, name, file->real, flags, outFlags);
    if (rc != SQLITE_OK) {
      f->pMethods = nullptr;
      return rc;
    }
    new (&file->path) std::string(name ? name : "");
    file->buffered =
        name != nullptr && (flags & (SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL)) != 0;
    f->pMethods = Methods();
    return SQLITE_OK;
  }

  static int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    State& s = St();
    if (s.dead) return SQLITE_IOERR_DELETE;
    s.pending.erase(name);
    return s.real->xDelete(s.real, name, syncDir);
  }

  sqlite3_vfs vfs_{};
};

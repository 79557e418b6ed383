// Every test binary runs with HOME and the XDG folders pointed at a fresh
// temporary folder, so no test can touch the real user's files, whatever it
// starts. The folder is removed when the process ends normally.
#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace test_home_local {

std::string root;
pid_t creator = getpid();  // forked children share the folder; only its creator removes it

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  ::remove(path);
  return 0;
}

void RemoveRoot() {
  if (!root.empty() && getpid() == creator) nftw(root.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

// HOME and the XDG folders inside the test home.
void PointFoldersAt(const std::string& folder) {
  const struct {
    const char* name;
    const char* sub;
  } vars[] = {{"HOME", ""},
              {"XDG_DATA_HOME", "/.local/share"},
              {"XDG_CONFIG_HOME", "/.config"},
              {"XDG_CACHE_HOME", "/.cache"},
              {"XDG_RUNTIME_DIR", "/run"},
              {"XDG_PICTURES_DIR", "/Pictures"}};
  for (const auto& v : vars) {
    std::string path = folder + v.sub;
    mkdir(path.c_str(), 0700);
    setenv(v.name, path.c_str(), 1);
  }
}

struct TEST_HOME {
  TEST_HOME() {
    // A death-test child re-runs the binary with its parent's environment,
    // and a test that starts this binary again makes the new process a
    // home of its own (tests/support/child_process.h): either way the
    // folder is there already and its maker removes it.
    struct stat st;
    const char* inherited = getenv("KZ_TEST_HOME");
    if (inherited && stat(inherited, &st) == 0 && S_ISDIR(st.st_mode)) {
      PointFoldersAt(inherited);
      return;
    }
    char pattern[] = "/tmp/kz-test-home-XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) {
      std::perror("mkdtemp");
      std::abort();
    }
    root = made;
    setenv("KZ_TEST_HOME", made, 1);
    PointFoldersAt(root);
    std::atexit(RemoveRoot);
  }
};

TEST_HOME home;

}  // namespace test_home_local

#pragma once
// A fresh folder for one test, removed with everything in it afterwards.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lpr-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("TempFolder: mkdtemp");
      std::abort();
    }
    m_path = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return m_path; }
  // The path of `name` inside, as a plain (ASCII or UTF-8) string.
  std::string File(const std::string& name) const { return (m_path / name).string(); }

  // Writes `bytes` to `name` (folders below are made as needed); returns its path.
  std::string Write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path path = m_path / name;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    // A fixture that is not on disk would fail the test for a reason it does not name.
    if (!out) {
      std::fprintf(stderr, "TempFolder: could not write %s\n", path.c_str());
      std::abort();
    }
    return path.string();
  }

 private:
  std::filesystem::path m_path;
};

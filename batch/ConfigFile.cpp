#include "batch/ConfigFile.h"

#include <cstdint>
#include <optional>

#include "common/TextFileCharset.h"
#include "platform/os/File.h"

namespace {

// A real configuration file is a few kilobytes. A larger one is refused before it is read: a
// big JSON document costs dozens of times its size in memory, and the window waits for the load.
constexpr std::uint64_t kMaxConfigFileBytes = 1024 * 1024;

}  // namespace

void ConfigFile::Load(const std::string& path) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_loaded = false;
    m_sections = std::make_shared<const ConfigSections>();
  }
  const std::optional<std::uint64_t> size = os::FileSize(path);
  if (!size || *size > kMaxConfigFileBytes) return;
  const std::optional<std::string> bytes = os::ReadWholeFile(path);
  // It may have grown since.
  if (!bytes || bytes->size() > kMaxConfigFileBytes) return;
  const std::optional<std::string> text = TextFileAsGbk(*bytes);
  if (!text) return;
  std::optional<ConfigSections> sections = ConfigSections::Parse(*text);
  if (!sections) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  m_sections = std::make_shared<const ConfigSections>(std::move(*sections));
  m_loaded = true;
}

bool ConfigFile::IsLoaded() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_loaded;
}

std::shared_ptr<const ConfigSections> ConfigFile::Sections() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_sections;
}

ConfigFile& GetConfigFile() {
  // Never destroyed: a worker may still read it while the program ends.
  static ConfigFile* const configFile = new ConfigFile;
  return *configFile;
}

void LoadConfigFile(const std::string& path) { GetConfigFile().Load(path); }

#include "configtool/features/whitelist/WlistImportJob.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "common/TextFileCharset.h"
#include "configtool/features/whitelist/WlistCsvReader.h"
#include "configtool/features/whitelist/WlistCsvRecordCount.h"
#include "configtool/features/whitelist/WlistImportBatch.h"
#include "configtool/features/whitelist/WlistJobMessages.h"
#include "platform/os/File.h"

namespace {

constexpr std::size_t kReadBlockBytes = 64 * 1024;

// Closes the file when the import ends, however it ends.
struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// What a first reading of the file tells: how many records it holds, and the charset of its texts.
struct FileSurvey {
  int records = 0;
  WlistCsvText text = WlistCsvText::Gbk;
};

// nullopt when the file cannot be read. A stop ends the survey early (it is then of no use).
std::optional<FileSurvey> SurveyFile(const std::string& path, const WlistJobControl& control) {
  File file(os::OpenFile(path, "rb"));
  if (!file) return std::nullopt;
  WlistCsvRecordCount count;
  TextFileCharset charset;
  std::vector<char> block(kReadBlockBytes);
  while (control.GoOn()) {
    const std::size_t read = std::fread(block.data(), 1, block.size(), file.get());
    if (read == 0) break;
    const std::string_view bytes(block.data(), read);
    count.Feed(bytes);
    charset.Feed(bytes);
  }
  if (std::ferror(file.get())) return std::nullopt;
  return FileSurvey{count.Records(), charset.IsUtf8() ? WlistCsvText::Utf8 : WlistCsvText::Gbk};
}

std::string UnfinishedNotice(int imported, int skipped, int line) {
  char text[160];
  std::snprintf(text, sizeof text, "导入未完成：已导入%d条，跳过%d条，第%d行有误！", imported, skipped, line);
  return text;
}

std::optional<int> Earliest(std::optional<int> a, std::optional<int> b) {
  if (!a) return b;
  if (!b) return a;
  return std::min(*a, *b);
}

// The import after the survey: reads, checks and sends. Returns the end to post, or null when the
// job was stopped.
std::unique_ptr<WlistJobEnd> ReadAndSend(const WlistImportTask& task, std::FILE* file, WlistCsvText text) {
  WlistJobControl& control = *task.control;
  auto batch = std::make_unique<WlistImportBatch>(
      task.handle, task.segments, [&control] { return control.GoOn(); },
      [&](int sent) {
        control.SetDone(sent);
        PostWlistProgress(task.window, WM_WLIST_IMPORT_PROGRESS);
      });
  WlistCsvReader reader([&](WlistCsvRow& row) { return control.GoOn() && batch->Add(row); }, text);
  std::vector<char> block(kReadBlockBytes);
  bool reading = true;
  while (reading && control.GoOn()) {
    const std::size_t read = std::fread(block.data(), 1, block.size(), file);
    if (read == 0) break;
    reading = reader.Feed(std::string_view(block.data(), read));
  }
  const bool readError = std::ferror(file) != 0;
  if (reading && !readError && control.GoOn()) reader.Finish();
  // What was read before a fault still goes in (unless the camera refused a batch, or the import
  // was stopped).
  batch->Flush();
  if (!control.GoOn()) return nullptr;

  control.SetDone(batch->Sent());
  std::optional<int> faultLine = reader.MalformedLine();
  if (readError && !faultLine) faultLine = reader.CurrentLine();
  const WlistImportBatch::Skips skips = batch->Skipped();
  faultLine = Earliest(Earliest(faultLine, skips.firstLine), batch->RefusedLine());
  if (faultLine) {
    return MakeWlistJobEnd(false, UnfinishedNotice(batch->Sent(), skips.count, *faultLine), batch->Sent(),
                           control.Total());
  }
  return MakeWlistJobEnd(true, "导入完成!", batch->Sent(), control.Total());
}

}  // namespace

void StartWlistImport(WlistImportTask task) {
  task.control->Begin(WlistJobKind::Import);
  std::thread([task = std::move(task)] { RunWlistImport(task); }).detach();
}

void RunWlistImport(const WlistImportTask& task) {
  WlistJobControl& control = *task.control;
  const std::optional<FileSurvey> survey = SurveyFile(task.path, control);
  if (!control.GoOn()) return control.SignalEnded();
  File file(survey && survey->records > 0 ? os::OpenFile(task.path, "rb") : nullptr);
  if (!file) {
    return EndWlistJob(control, task.window, WM_WLIST_IMPORT_PROGRESS,
                       MakeWlistJobEnd(false, "读取白名单数据失败，请重新选择导入的文件!", 0, 0));
  }
  control.SetTotal(survey->records);
  std::unique_ptr<WlistJobEnd> end = ReadAndSend(task, file.get(), survey->text);
  file.reset();
  if (!end) {
    control.SignalEnded();
    return;
  }
  EndWlistJob(control, task.window, WM_WLIST_IMPORT_PROGRESS, std::move(end));
}

// Start-up benchmark: the CPU time until the demo's category window is first
// painted (splash and every window included), beside an empty main window
// started the same way in the same run. The two are started in turn, each in
// a fresh process with its own empty settings; the medians and their ratio
// are printed.
#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// The child's reported CPU time in milliseconds, or a negative value when it failed.
double runOnce(const QString& program, const QTemporaryDir& home) {
  QProcess child;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  environment.insert(QStringLiteral("HOME"), home.path());
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
  child.setProcessEnvironment(environment);
  child.start(program, {});
  if (!child.waitForFinished(60000) || child.exitCode() != 0) return -1;
  bool ok = false;
  const double ms = QString::fromUtf8(child.readAllStandardOutput()).trimmed().toDouble(&ok);
  return ok ? ms : -1;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString dir = QCoreApplication::applicationDirPath() + QLatin1Char('/');
  const QString empty = dir + QStringLiteral("startup_empty_window");
  const QString program = dir + QStringLiteral("startup_program");
  constexpr int kRuns = 9;

  QTemporaryDir home;
  std::vector<double> emptyTimes;
  std::vector<double> programTimes;
  for (int run = 0; run < kRuns; ++run) {
    const double e = runOnce(empty, home);
    const double p = runOnce(program, home);
    if (e < 0 || p < 0) {
      std::fprintf(stderr, "a start-up child failed\n");
      return 1;
    }
    emptyTimes.push_back(e);
    programTimes.push_back(p);
  }
  const double e = median(emptyTimes);
  const double p = median(programTimes);
  std::printf("empty main window\t%.1f ms CPU\n", e);
  std::printf("program on the demo catalogue\t%.1f ms CPU\n", p);
  std::printf("ratio\t%.2fx\t(goal 2.5x)\n", p / e);
  return 0;
}

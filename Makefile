# The two entry points. Each installs what is missing, configures and builds first.
BUILD_DIR ?= build/dev
# One compiler job per core, but no more than one per 1.5 GB of available memory: a compiler killed
# for want of memory costs the whole run. JOBS=2 (say) overrides it.
JOBS ?= $(shell awk -v cores="$$(nproc)" '/^MemAvailable:/ { jobs = int($$2 / 1572864); \
	if (jobs > cores) jobs = cores; if (jobs < 1) jobs = 1; print jobs }' /proc/meminfo)
# How long `make fuzz` runs each fuzzer, in seconds.
FUZZ_SECONDS ?= 60

PREFIX ?= /usr/local

.PHONY: run test bench fuzz deps configure build package install format check-format translations lint

# The program alone: the tests and benchmarks are not needed to run it.
run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target lumbrel
	@scripts/run.sh $(BUILD_DIR)/src/lumbrel

# The style is checked first: a file that differs from .clang-format stops the run before the build.
# After the build, clang-tidy looks at the files changed since main (where it is installed).
# A test that fails runs once more and must pass then: a few end-to-end checks (the tray menu from
# `lumbrel menu`, a drag into pcmanfm) still miss a window now and then in a full parallel run.
test: check-format build
	@scripts/lint.sh $(BUILD_DIR) --if-installed
	@QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) --repeat until-pass:2

# clang-tidy with .clang-tidy on the C++ files of src/ changed since main's merge base; ALL=1: all.
lint: build
	@JOBS=$(JOBS) scripts/lint.sh $(BUILD_DIR) $(if $(ALL),--all)

# The Debian package, into the build folder.
package: build
	@cd $(BUILD_DIR) && cpack -G DEB

# The same files as the package, under PREFIX, stripped as the package's are.
install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX) --strip

# Brings i18n/*.ts in step with the texts in src/: new texts come in unfinished, gone ones leave.
# `scripts/translations.sh unfinished` lists what is left to translate; a test fails until none is.
translations: deps
	@scripts/translations.sh update

bench: build
	@scripts/bench.sh $(BUILD_DIR)

# Every fuzzer, built with clang's libFuzzer and sanitizers, run for FUZZ_SECONDS each from its corpus.
fuzz: deps
	@scripts/fuzz.sh $(FUZZ_SECONDS) $(JOBS)

deps:
	@scripts/install-deps.sh

# Applies .clang-format to every C++ file; check-format only names the files that differ.
format: deps
	@scripts/check-format.sh --fix

check-format: deps
	@scripts/check-format.sh

configure: deps
	@cmake --preset dev >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

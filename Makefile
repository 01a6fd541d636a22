# The three entry points. Each one installs what is missing first (tools/setup.sh).
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan

SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp UBSAN_OPTIONS=print_stacktrace=1

PREFIX ?= /usr/local

.PHONY: setup configure build run test test-sanitize bench install package clean

setup:
	@bash tools/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/vornask $(ARGS)

# Unit and scene tests, then the real binary under a virtual X screen: it opens a window, and it
# plays the start screen and Bombs from scripts (tests/e2e/), then whole rounds of the other
# minigames headless, and a cup of three minigames to its podium.
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	bash tools/e2e-window.sh $(BUILD)/vornask
	bash tools/e2e-play.sh $(BUILD)/vornask
	bash tools/e2e-cup.sh $(BUILD)/vornask
	bash tools/e2e-minigames.sh $(BUILD)/vornask
	bash tools/e2e-install.sh $(BUILD)

test-sanitize: setup
	@cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DVORNASK_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)
	$(SANITIZER_ENV) bash tools/monkey-all.sh $(ASAN_BUILD)/vornask
	$(SANITIZER_ENV) bash tools/monkey-window.sh $(ASAN_BUILD)/vornask

# Under a virtual X screen when there is one, so that the windowed start-up is measured too.
bench: build
	@if command -v xvfb-run >/dev/null; then xvfb-run -a -s "-screen 0 1920x1080x24" ./$(BUILD)/vornask_bench; \
	else ./$(BUILD)/vornask_bench; fi

# Installs the game, its assets, desktop entry, icons and metainfo under PREFIX (DESTDIR honoured).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package of the game in $(BUILD)/, installable with apt.
package: build
	cd $(BUILD) && cpack -G DEB

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)

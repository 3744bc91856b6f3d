# The two commands of the README. Both install what is missing first.
BUILD ?= build
# The same tests built with AddressSanitizer and UndefinedBehaviorSanitizer.
ASAN_BUILD ?= build-asan
# The fuzz harnesses, built with clang and libFuzzer.
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc)
FOLDER ?=
# How long each fuzz harness runs: briefly in `make test`, longer in `make fuzz`.
FUZZ_SECONDS ?= 30
FUZZ_LONG_SECONDS ?= 900

# The sanitizer run stops at the first report; leaks are reported except
# those of the system libraries listed in the suppressions file.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp:print_suppressions=0
# Real-window tests drive GTK under Xvfb, and the whole-program kill and
# network-share tests time real processes: they stay in the plain run, as
# does the Debian package's test (a package of a sanitized build is no use).
SANITIZER_EXCLUDE = ^realwin_|^reliability_kill|^reliability_network|^package_

.PHONY: run test deb deps sanitizer-test fuzz-test fuzz fuzz-build

deps:
	@bash tools/install-deps.sh

run: deps
	cmake -S . -B $(BUILD) -G Ninja -DQUIRELTA_TESTS=OFF
	cmake --build $(BUILD) -j $(JOBS)
	@# The demo folder is made by the build, so it is looked for only now.
	if [ -n "$(FOLDER)" ]; then $(BUILD)/app/quirelta4817 "$(FOLDER)"; \
	elif [ -d $(BUILD)/demo ]; then $(BUILD)/app/quirelta4817 $(BUILD)/demo; \
	else $(BUILD)/app/quirelta4817; fi

test: deps
	cmake -S . -B $(BUILD) -G Ninja -DQUIRELTA_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory sanitizer-test fuzz-test

# The unit, program and scenario tests once more under the sanitizers.
sanitizer-test:
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DQUIRELTA_TESTS=ON -DQUIRELTA_SANITIZE=ON
	@# The build runs its own generators, sanitized too.
	$(SANITIZER_ENV) cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS) -E '$(SANITIZER_EXCLUDE)'

fuzz-build:
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DQUIRELTA_TESTS=OFF -DQUIRELTA_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers

fuzz-test: fuzz-build
	bash tools/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

fuzz: deps fuzz-build
	bash tools/run-fuzzers.sh $(FUZZ_BUILD) $(FUZZ_LONG_SECONDS)

# The Debian package (build/quirelta4817_VERSION_ARCH.deb), made with CPack.
deb: deps
	cmake -S . -B $(BUILD) -G Ninja
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && cpack

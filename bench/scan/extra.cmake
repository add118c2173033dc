# The pages are the crawl benchmark's generated sites.
target_sources(bench_${name} PRIVATE ${CMAKE_SOURCE_DIR}/bench/crawl/BenchSite.cpp)
target_include_directories(bench_${name} PRIVATE ${CMAKE_SOURCE_DIR}/bench/crawl)

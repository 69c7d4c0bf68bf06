// chipdex-demo: the demo catalogue builder and the synthetic catalogue generator.
int main() { return 0; }

// The same big-integer operations as bench/bigamount_bench.cpp, timed with the managed runtime's
// System.Numerics.BigInteger, to compare the two on equal inputs.
// Build and run:  mcs -optimize+ -r:System.Numerics.dll BigIntBench.cs && mono BigIntBench.exe
using System;
using System.Collections.Generic;
using System.Diagnostics;
using System.Numerics;

static class BigIntBench
{
    // The digit strings of the C++ benchmark (same generator, same seeds).
    static string DigitsOf(int n, uint seed)
    {
        var s = new char[n];
        uint x = seed;
        for (int i = 0; i < n; ++i)
        {
            x = unchecked(x * 1103515245u + 12345u);
            s[i] = (char)('0' + (x >> 16) % 10);
        }
        if (s[0] == '0') s[0] = '7';
        return new string(s);
    }

    public static object sink; // keeps results alive so nothing is optimised away

    // Median over 5 runs of the nanoseconds per call, each run long enough to time (~50 ms).
    static double Time(Func<object> op)
    {
        int iters = 1;
        for (;;)
        {
            var sw = Stopwatch.StartNew();
            for (int i = 0; i < iters; ++i) sink = op();
            if (sw.Elapsed.TotalMilliseconds > 50) break;
            iters *= 2;
        }
        var runs = new List<double>();
        for (int r = 0; r < 5; ++r)
        {
            var sw = Stopwatch.StartNew();
            for (int i = 0; i < iters; ++i) sink = op();
            runs.Add(sw.Elapsed.TotalMilliseconds * 1e6 / iters);
        }
        runs.Sort();
        return runs[2];
    }

    static void Main()
    {
        foreach (int n in new[] { 20, 100, 300 })
        {
            string text = DigitsOf(n, 1);
            BigInteger a = BigInteger.Parse(text);
            BigInteger b = BigInteger.Parse(DigitsOf(n - 2, 2));
            BigInteger aa = a * a;
            BigInteger a1 = a - 1;
            Report("Parse", n, Time(() => BigInteger.Parse(text)));
            Report("Print", n, Time(() => a.ToString()));
            Report("Add", n, Time(() => a + b));
            Report("Multiply", n, Time(() => a * b));
            Report("Percent", n, Time(() => a * 37 / 100));
            Report("Divide", n, Time(() => aa / b));
            Report("Compare", n, Time(() => a < a1));
            Report("Fraction", n, Time(() => (float)b / (float)a));
        }
    }

    static void Report(string name, int n, double ns)
    {
        Console.WriteLine("{0}/{1} {2:F1} ns", name, n, ns);
    }
}

// A bank account, as a user would feed it to the analysis.
using System;
using System.Collections.Generic;

namespace Bank.Model
{
    /// <summary>An account with a balance.</summary>
    [Serializable]
    public class Account : Entity, IComparable
    {
        private decimal balance;
        public event EventHandler Changed;
        private static readonly decimal MaxOverdraft = 500m;

        public Account(string owner, decimal opening = 0m) : base(owner)
        {
            balance = opening;
        }

        public decimal Balance
        {
            get { return balance; }
            private set { balance = value; Changed?.Invoke(this, EventArgs.Empty); }
        }

        public string Owner { get; set; }

        public void Deposit(decimal amount)
        {
            if (amount <= 0) { throw new ArgumentException("amount } must be positive"); }
            Balance += amount;
        }

        [Obsolete("use Compare")]
        public int CompareTo(object other) { return 0; }

        ~Account() { }
    }

    public interface IAudited
    {
        bool Audit(ref string log);
    }
}
